#include "flow/task_manager.h"

#include "flow/game_controller.h"
#include "game/vocabulary.h"
#include "platform/engine.h"
#include "platform/preference_store.h"
#include "platform/ui/text.h"

#include <array>
#include <cstddef>
#include <string>

namespace dt {

namespace {

enum class Reward { Complete, NextTask, EndGame };

struct TargetRule {
    RunStatic<int>* counter;
    int target;
    int level;
    Reward reward;
};

// Checked in this order every frame.
const std::array<TargetRule, 10> targetRules{{
    {&TaskManager::KillGangsterCount, 1, 1, Reward::Complete},
    {&TaskManager::KillCivilianCount, 2, 2, Reward::Complete},
    {&TaskManager::KillGangsterCount, 3, 3, Reward::Complete},
    {&TaskManager::DestroyCarsCount, 3, 4, Reward::Complete},
    {&TaskManager::KillPoliceCount, 2, 5, Reward::Complete},
    {&TaskManager::KillGangsterCount, 4, 7, Reward::Complete},
    {&TaskManager::KillPoliceCount, 4, 8, Reward::Complete},
    {&TaskManager::KillGangsterCount, 4, 10, Reward::NextTask},
    {&TaskManager::KillCivilianCount, 4, 11, Reward::Complete},
    {&TaskManager::KillGangsterCount, 3, 14, Reward::EndGame},
}};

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
    for (const TargetRule& rule : targetRules) {
        // The count is compared first so the store is read only on a match. A
        // count that jumps past the target (two kills in one frame) still meets it.
        if (*rule.counter < rule.target || prefs().getInt(key::CurrentLevel) != rule.level)
            continue;
        // The HUD keeps the count that met the target, not the one before it.
        showCount();
        *rule.counter = 0;
        switch (rule.reward) {
        case Reward::Complete:
            if (GameController* controller = GameController::Instance.get())
                controller->Scess();
            break;
        case Reward::NextTask:
            UpdateTask();
            break;
        case Reward::EndGame:
            if (GameController* controller = GameController::Instance.get())
                controller->GameEnded();
            break;
        }
    }
}

void TaskManager::showCount()
{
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
