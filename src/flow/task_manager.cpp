#include "flow/task_manager.h"

#include "flow/game_controller.h"
#include "game/mission_table.h"
#include "game/vocabulary.h"
#include "platform/engine.h"
#include "platform/preference_store.h"
#include "platform/ui/text.h"

#include <array>
#include <cstddef>
#include <string>

namespace dt {

namespace {

// The mission counter that counts a level's target; none for a place to reach.
RunStatic<int>* counterOf(LevelTarget target)
{
    switch (target) {
    case LevelTarget::Gangsters:
        return &TaskManager::KillGangsterCount;
    case LevelTarget::Civilians:
        return &TaskManager::KillCivilianCount;
    case LevelTarget::Police:
        return &TaskManager::KillPoliceCount;
    case LevelTarget::TrafficCars:
        return &TaskManager::DestroyCarsCount;
    default:
        return nullptr;
    }
}

// The HUD shows the last non-zero counter of this order.
const std::array<RunStatic<int>*, 5> hudOrder{
    &TaskManager::KillGangsterCount, &TaskManager::KillCivilianCount, &TaskManager::DestroyCarsCount,
    &TaskManager::KillPoliceCount,   &TaskManager::CheckPointCount,
};

bool validIndex(int index, std::size_t size) { return index >= 0 && static_cast<std::size_t>(index) < size; }

} // namespace

void TaskManager::bindOperations(OperationTable& t)
{
    t.add("StartTask", &TaskManager::StartTask);
    t.add("UpdateTask", &TaskManager::UpdateTask);
    t.add("ClearCounters", &TaskManager::ClearCounters);
}

void TaskManager::onCreate() { Instance = this; }

void TaskManager::onStart()
{
    // Cleared so that a count left from an earlier run cannot meet a target in the first frame.
    for (RunStatic<int>* counter : hudOrder)
        *counter = 0;
}

void TaskManager::onFrame()
{
    applyTargetRules();
    showCount();
}

void TaskManager::applyTargetRules()
{
    if (!GameController::LevelInPlay())
        return;
    const MissionLevel& level = missionLevel(prefs().getInt(key::CurrentLevel));
    RunStatic<int>* counter = counterOf(level.target);
    // A count that jumps past the target (two kills in one frame) still meets it.
    if (!counter || level.targetCount == 0 || *counter < level.targetCount)
        return;
    // The HUD keeps the count that met the target, not the one before it.
    showCount();
    *counter = 0;
    switch (level.reward) {
    case LevelReward::None:
        break;
    case LevelReward::Complete:
        if (GameController* controller = GameController::Instance.get())
            controller->Scess();
        break;
    case LevelReward::NextTask:
        UpdateTask();
        break;
    case LevelReward::EndGame:
        if (GameController* controller = GameController::Instance.get())
            controller->GameEnded();
        break;
    }
}

void TaskManager::showCount()
{
    // Each non-zero counter overwrites the text: with 2 gangsters and 1 police kill it reads 1.
    // When all are 0 the old text stays, which is why the count that met a target remains on view
    // after its reset.
    Text* text = KillCount.get();
    if (!text)
        return;
    for (RunStatic<int>* counter : hudOrder)
        if (*counter > 0)
            text->text = std::to_string(counter->value());
}

void TaskManager::StartTask()
{
    if (!validIndex(currentTask, Tasks.size()))
        return;
    if (SceneObject* marker = Tasks[currentTask].get())
        marker->setActive(true);
}

void TaskManager::UpdateTask()
{
    if (!validIndex(currentTask, Tasks.size()))
        return;
    if (SceneObject* marker = Tasks[currentTask].get())
        marker->setActive(false);
    // With three tasks the index goes from 2 to 3 after the last one and stays there, because
    // later calls stop at the first range check.
    ++currentTask;
    if (!validIndex(currentTask, Tasks.size()))
        return;
    if (SceneObject* marker = Tasks[currentTask].get())
        marker->setActive(true);
}

void TaskManager::ClearCounters()
{
    for (RunStatic<int>* counter : hudOrder)
        *counter = 0;
    if (Text* text = KillCount.get())
        text->text.clear();
    for (const Ref<SceneObject>& marker : Tasks)
        if (SceneObject* m = marker.get())
            m->setActive(false);
    currentTask = 0;
}

} // namespace dt
