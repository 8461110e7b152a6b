#pragma once

#include "platform/component.h"
#include "platform/ref.h"

namespace dt {

// The four tabs of a store panel: each button shows its own tab and hides the others.
class ShopPanelControl : public Component {
public:
    static void bindOperations(OperationTable& table);

    Ref<SceneObject> CoinsPanel;
    Ref<SceneObject> GunsPanel;
    Ref<SceneObject> CharactersPanel;
    Ref<SceneObject> StorPanel;

    void CoinBtn();
    void GunBtn();
    void CharacterBtn();
    void StoreBtn();

private:
    void showOnly(const Ref<SceneObject>& shown);
};

} // namespace dt
