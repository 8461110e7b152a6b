#pragma once

#include "platform/component.h"
#include "platform/ref.h"
#include "platform/run_static.h"

#include <vector>

namespace dt {

class Text;

// Turns the mission counters into progress: compares them with the current
// level's target every frame, shows the running count, and steps through the
// task markers.
class TaskManager : public Component {
public:
    static void bindOperations(OperationTable& t);

    std::vector<Ref<SceneObject>> Tasks;
    Ref<Text> KillCount;
    // Used by the controller's target-camera preview.
    Ref<SceneObject> TargetCamera;
    Ref<SceneObject> PlayerCamera;
    Ref<SceneObject> PlayerCanvas;
    Ref<SceneObject> MiniMapCanvas;

    static inline Ref<TaskManager> Instance;
    // Raised by gameplay; only the tracker sets them back to 0.
    static inline RunStatic<int> KillGangsterCount{0};
    static inline RunStatic<int> KillCivilianCount{0};
    static inline RunStatic<int> DestroyCarsCount{0};
    static inline RunStatic<int> KillPoliceCount{0};
    static inline RunStatic<int> CheckPointCount{0};

    void StartTask();
    void UpdateTask();
    // The index in `Tasks` of the marker now due (past the end when all are done).
    int taskNow() const { return currentTask; }
    // A fresh level: every counter at 0, an empty count, the first marker next.
    void ClearCounters();

protected:
    void onCreate() override;
    void onStart() override;
    void onFrame() override;

private:
    void applyTargetRules();
    void showCount();

    int currentTask = 0;
};

} // namespace dt
