#pragma once

#include "platform/component.h"
#include "platform/ref.h"

namespace dt {

class Text;

// Shows the saved "Coin" balance, kept up to date every frame.
class CoinBalance : public Component {
public:
    Ref<Text> balance;

protected:
    void onFrame() override;
};

} // namespace dt
