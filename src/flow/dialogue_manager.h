#pragma once

#include "flow/dialogue_records.h"
#include "platform/component.h"
#include "platform/ref.h"
#include "platform/run_static.h"

#include <vector>

namespace dt {

class Animator;
class Image;
class Text;

// Shows a phone conversation in the dialogue box over the game: a new line
// every 3 s, the continue button after the last; the HUD is hidden meanwhile.
class DialogueManager : public Component {
public:
    static void bindOperations(OperationTable& t);

    static constexpr float secondsPerLine = 3.0f;

    Ref<Image> actorImage;
    Ref<Text> actorName;
    Ref<Text> messageText;
    Ref<SceneObject> DialogueBox;
    Ref<SceneObject> PlayerCanvas;
    Ref<SceneObject> CarCanvas;
    Ref<SceneObject> BikeCanvas;
    Ref<Animator> PlayerAnim;
    Ref<SceneObject> ContinueBtn;

    // From opening until the last line has been passed.
    static inline RunStatic<bool> isActive{false};

    void OpenDialogue(const std::vector<Message>& messages, const std::vector<Actor>& actors);
    void DisplayMessage();
    void ContinueDialogue();
    void NextMassage();
    void Continue();
    void ActivatePlayerCanvasDelay();
    void HangUpCall();
    void UpdateTaskDelay();

private:
    enum HiddenHud { None = 0, OnFoot = 1, Car = 2, Bike = 3 };

    Routine ChangeDialouge();
    void hideActiveHud();
    void finish();

    std::vector<Message> currentMessages;
    std::vector<Actor> currentActors;
    int activeMessage = 0;
    int CanvasNumber = None;
};

} // namespace dt
