#pragma once

#include "platform/analytics/analytics_sdk.h"
#include "platform/component.h"
#include "platform/ref.h"

#include <string>

namespace dt {

// The game's one facade over the analytics SDK. Callers go through `instance`
// and do nothing when it is empty.
class analytics_custom : public Component {
public:
    // The most recently started facade.
    static inline Ref<analytics_custom> instance;

    static void bindOperations(OperationTable& t);

    void Customevent(const std::string& name);
    void Progression_Start(int level);
    void Progression_Complete(int level, int score);
    void Progression_Failed(int level, int score);

    // For interface buttons.
    void LogGarageEvent();
    void LogGamePause();
    void LogPauseRestart();
    void LogPauseHome();
    void LogGameOverHome();
    void LogGameOverRestart();
    void LogGameOverNext();
    void LogShopOpen();
    void LogShopClose();

    const analytics::Sdk& sdk() const { return sdk_; }

protected:
    void onStart() override;
    void onApplicationPause(bool paused) override { sdk_.applicationPaused(paused); }

private:
    void design(const std::string& name);
    void progression(analytics::ProgressionStatus status, const std::string& name, std::optional<int> score);

    analytics::Sdk sdk_;
};

} // namespace dt
