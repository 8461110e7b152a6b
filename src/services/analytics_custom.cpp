#include "services/analytics_custom.h"

#include "platform/engine.h"

namespace dt {

// Complete and failed progressions are not in this table; they need a level and a score and are
// called directly.
void analytics_custom::bindOperations(OperationTable& t)
{
    t.add("Customevent", &analytics_custom::Customevent);
    t.add("Progression_Start", &analytics_custom::Progression_Start);
    t.add("LogGarageEvent", &analytics_custom::LogGarageEvent);
    t.add("LogGamePause", &analytics_custom::LogGamePause);
    t.add("LogPauseRestart", &analytics_custom::LogPauseRestart);
    t.add("LogPauseHome", &analytics_custom::LogPauseHome);
    t.add("LogGameOverHome", &analytics_custom::LogGameOverHome);
    t.add("LogGameOverRestart", &analytics_custom::LogGameOverRestart);
    t.add("LogGameOverNext", &analytics_custom::LogGameOverNext);
    t.add("LogShopOpen", &analytics_custom::LogShopOpen);
    t.add("LogShopClose", &analytics_custom::LogShopClose);
}

void analytics_custom::onStart()
{
    // A later facade replaces an earlier one, so events follow the last component started.
    instance = this;
    sdk_.initialize(engine().options().dataDirectory, debugLog());
}

namespace {
// Start, complete and fail share this text, so 3 gives "Level 3" in all three and their events
// carry the same name.
std::string levelName(int level) { return "Level " + std::to_string(level); }
} // namespace

void analytics_custom::Customevent(const std::string& name) { design(name); }

void analytics_custom::Progression_Start(int level)
{
    progression(analytics::ProgressionStatus::Start, levelName(level), std::nullopt);
}

void analytics_custom::Progression_Complete(int level, int score)
{
    progression(analytics::ProgressionStatus::Complete, levelName(level), score);
}

void analytics_custom::Progression_Failed(int level, int score)
{
    progression(analytics::ProgressionStatus::Fail, levelName(level), score);
}

void analytics_custom::LogGarageEvent()
{
    progression(analytics::ProgressionStatus::Start, "OpenGarage", std::nullopt);
}
void analytics_custom::LogGamePause() { design("GamePaused"); }
void analytics_custom::LogPauseRestart() { design("PauseRestart"); }
void analytics_custom::LogPauseHome() { design("PauseHome"); }
void analytics_custom::LogGameOverHome() { design("GameOverHome"); }
void analytics_custom::LogGameOverRestart() { design("GameOverRestart"); }
void analytics_custom::LogGameOverNext() { design("GameOverNext"); }
void analytics_custom::LogShopOpen() { design("EnterShop"); }
void analytics_custom::LogShopClose() { design("ExitShop"); }

void analytics_custom::design(const std::string& name) { sdk_.designEvent(name, app().now()); }

void analytics_custom::progression(analytics::ProgressionStatus status, const std::string& name,
                                   std::optional<int> score)
{
    sdk_.progressionEvent(status, name, score, app().now());
}

} // namespace dt
