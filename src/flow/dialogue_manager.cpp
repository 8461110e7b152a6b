#include "flow/dialogue_manager.h"

#include "flow/task_manager.h"
#include "game/vocabulary.h"
#include "platform/animation/animator.h"
#include "platform/engine.h"
#include "platform/object_refs.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_refs.h"

#include <fmt/format.h>

namespace dt {

namespace {
constexpr float playerCanvasDelay = 1.5f;
} // namespace

void DialogueManager::bindOperations(OperationTable& t)
{
    t.add("ContinueDialogue", &DialogueManager::ContinueDialogue);
    t.add("NextMassage", &DialogueManager::NextMassage);
    t.add("Continue", &DialogueManager::Continue);
    t.add("ActivatePlayerCanvasDelay", &DialogueManager::ActivatePlayerCanvasDelay);
    t.add("HangUpCall", &DialogueManager::HangUpCall);
    t.add("UpdateTaskDelay", &DialogueManager::UpdateTaskDelay);
}

void DialogueManager::OpenDialogue(const std::vector<Message>& messages, const std::vector<Actor>& actors)
{
    currentMessages = messages;
    currentActors = actors;
    isActive = true;
    activeMessage = 0;
    // Reset before hideActiveHud, which leaves it at None if no HUD is showing.
    CanvasNumber = None;
    DisplayMessage();
    startRoutine(ChangeDialouge());
    setActive(DialogueBox, true);
    setActive(ContinueBtn, false);
    hideActiveHud();
    // Nothing to say: the box opens finished, so the call can still go on.
    if (currentMessages.empty()) {
        debugLog().write("DialogueManager: a conversation without lines; showing continue at once");
        // Has to come after the steps that set isActive and hide the button, since they would undo
        // it.
        finish();
    }
}

void DialogueManager::hideActiveHud()
{
    const std::pair<Ref<SceneObject>*, HiddenHud> huds[] = {
        {&PlayerCanvas, OnFoot}, {&CarCanvas, Car}, {&BikeCanvas, Bike}};
    // Hides the first active HUD in this order and remembers it for Continue. The dt:: prefix is
    // needed because the member isActive hides the function of that name.
    for (auto [hud, number] : huds)
        if (dt::isActive(*hud)) {
            setActive(*hud, false);
            CanvasNumber = number;
            return;
        }
}

void DialogueManager::DisplayMessage()
{
    if (activeMessage < 0 || static_cast<std::size_t>(activeMessage) >= currentMessages.size())
        return;
    const Message& line = currentMessages[activeMessage];
    setText(messageText, line.message);
    const bool known = line.actorId >= 0 && static_cast<std::size_t>(line.actorId) < currentActors.size();
    if (!known)
        debugLog().write(fmt::format("DialogueManager: line {} names speaker {}, who is not in the conversation",
                                     activeMessage, line.actorId));
    const Actor speaker = known ? currentActors[line.actorId] : Actor{};
    setText(actorName, speaker.name);
    if (Image* portrait = actorImage.get()) {
        portrait->sprite = speaker.sprite.picture;
        portrait->colour = speaker.sprite.colour;
        // A face drawn for the speaker's picture, if the portrait holds one,
        // shows over the badge; every other face hides.
        for (SceneObject* face : portrait->object().children())
            face->setActive(!speaker.sprite.picture.empty() && face->name() == speaker.sprite.picture);
    }
}

Routine DialogueManager::ChangeDialouge()
{
    // With three lines and no manual skipping, the lines appear at 0, 3 and 6 seconds, and the
    // tick at 9 seconds finishes.
    co_await Wait{secondsPerLine};
    ContinueDialogue();
    startRoutine(ChangeDialouge());
}

void DialogueManager::ContinueDialogue()
{
    // Makes timer ticks after the last line do nothing.
    if (isActive)
        NextMassage();
}

void DialogueManager::NextMassage()
{
    ++activeMessage;
    if (static_cast<std::size_t>(activeMessage) < currentMessages.size())
        DisplayMessage();
    else
        finish();
}

void DialogueManager::finish()
{
    isActive = false;
    setActive(ContinueBtn, true);
}

void DialogueManager::Continue()
{
    setActive(DialogueBox, false);
    switch (CanvasNumber) {
    case Bike:
        setActive(BikeCanvas, true);
        break;
    case Car:
        setActive(CarCanvas, true);
        break;
    case OnFoot:
        invoke("ActivatePlayerCanvasDelay", playerCanvasDelay);
        break;
    default:
        break;
    }
    CanvasNumber = None;
    HangUpCall();
}

void DialogueManager::ActivatePlayerCanvasDelay()
{
    // The level's overhead flight may have begun meanwhile: its end brings the HUD back.
    const TaskManager* tracker = TaskManager::Instance.get();
    if (tracker && tracker->TargetCamera && tracker->TargetCamera->activeInHierarchy())
        return;
    setActive(PlayerCanvas, true);
}

void DialogueManager::HangUpCall()
{
    if (Animator* anim = PlayerAnim.get())
        anim->setBool(param::TakingCall, false);
}

void DialogueManager::UpdateTaskDelay()
{
    if (TaskManager* tracker = TaskManager::Instance.get())
        tracker->UpdateTask();
}

} // namespace dt
