#include "content/dialogue_content.h"

#include "content/mission_parts.h"
#include "content/people_content.h"
#include "content/reward_badges.h"
#include "content/ui_kit.h"
#include "flow/dialogue_manager.h"
#include "flow/dialogue_trigger.h"
#include "flow/game_controller.h"
#include "flow/mission_briefings.h"
#include "game/mission_table.h"
#include "game/vocabulary.h"
#include "platform/animation/animator.h"
#include "platform/engine.h"
#include "platform/preference_store.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/press_guard.h"
#include "platform/ui/text.h"
#include "platform/ui/text_reveal.h"
#include "player/gun_switch.h"

#include <fmt/format.h>

#include <algorithm>
#include <utility>

namespace dt {

namespace {

// Each speaker's portrait is a face drawn from his looks (below) on a card
// in his colour; the picture names the face.
const Actor sal{"Big Sal", {"SalFace", {0.78f, 0.16f, 0.2f, 1.0f}}};
const Actor nico{"Nico", {"NicoFace", {0.15f, 0.62f, 0.6f, 1.0f}}};
const Actor you{"You", {"YouFace", {0.95f, 0.68f, 0.15f, 1.0f}}};
const Actor rosa{"Rosa", {"RosaFace", {0.55f, 0.3f, 0.8f, 1.0f}}};

// The boss: heavy, grey at the temples, a dark suit over a white shirt.
Outfit salLooks()
{
    Outfit o = gangsterOutfit(1);
    o.build = 1.25f;
    o.headwear = Headwear::ShortHair;
    o.hair = {0.55f, 0.55f, 0.55f, 1.0f};
    o.top = {0.12f, 0.12f, 0.14f, 1.0f};
    o.openJacket = true;
    return o;
}

Outfit nicoLooks()
{
    Outfit o = pedestrianOutfit(2);
    o.top = {0.1f, 0.45f, 0.45f, 1.0f};
    o.headwear = Headwear::Cap;
    o.hat = {0.1f, 0.1f, 0.1f, 1.0f};
    return o;
}

Outfit rosaLooks()
{
    Outfit o = pedestrianOutfit(4);
    o.top = {0.45f, 0.2f, 0.6f, 1.0f};
    o.headwear = Headwear::LongHair;
    o.hair = {0.12f, 0.07f, 0.05f, 1.0f};
    return o;
}

// The faces, one for each speaker's picture, over the portrait's card.
void buildPortraitFaces(SceneObject& portrait, float size)
{
    World& world = portrait.world();
    const int chosen =
        std::clamp(world.engine().preferences().getInt(key::SelectedPlayer), 0, playableCharacterCount - 1);
    const std::pair<const Actor*, Outfit> faces[] = {
        {&sal, salLooks()}, {&nico, nicoLooks()}, {&you, playerOutfit(chosen)}, {&rosa, rosaLooks()}};
    for (const auto& [actor, looks] : faces) {
        SceneObject& face = characterBadge(portrait, {0, 0}, size * 0.9f, looks);
        face.setName(actor->sprite.picture);
        face.setActive(false);
    }
}

} // namespace

const std::vector<Briefing>& missionBriefings()
{
    static const std::vector<Briefing> briefings = [] {
        std::vector<Briefing> b;
        for (const MissionLevel& level : missionLevels) {
            // The cast in the order of Speaker.
            Briefing call{{sal, nico, you, rosa}, {}};
            for (const BriefingLine& line : level.briefing)
                call.messages.push_back({static_cast<int>(line.speaker), line.text});
            b.push_back(std::move(call));
        }
        return b;
    }();
    return briefings;
}

void buildBriefingCall(GameController& c, const Huds& huds, const SelectedCharacter& selected)
{
    World& world = c.world();
    auto& manager = world.create("DialogueManager").add<DialogueManager>();
    SceneObject& canvas = ui::canvas(world, "DialogueCanvas", nullptr, 20);
    // It covers the screen, so nothing under it takes a press meanwhile.
    SceneObject& box = ui::screenPanel("DialogueBox", canvas, {0.02f, 0.02f, 0.04f, 0.92f});
    SceneObject& card = ui::panel("Card", box, {0, -170}, {1000, 280});
    Image& portrait = ui::image("actorImage", card, {-400, 40}, {140, 140});
    buildPortraitFaces(portrait.object(), 140);
    manager.actorImage = portrait;
    manager.actorName = ui::text("actorName", card, {-400, -80}, {200, 48}, "", 30);
    Text& line = ui::text("messageText", card, {90, 20}, {760, 200}, "", 32);
    // Whole a second after it starts, so each line reads in full for two of its three.
    auto& reveal = line.object().add<TextReveal>();
    reveal.longestSeconds = DialogueManager::secondsPerLine - 2.0f;
    line.alignment = TextAlignment::MiddleLeft;
    manager.messageText = line;
    // A tap anywhere shows the whole line at once.
    box.add<Button>().onClick.push_back(ui::on(reveal, "Finish"));
    auto& next = ui::button("ContinueBtn", card, {380, -100}, "Continue", ui::on(manager, "Continue"), {200, 64});
    next.onClick.push_back(ui::on(c, "LevelObjective"));
    if (selected.weapons)
        next.onClick.push_back(ui::on(*selected.weapons, "HangUpCall"));
    // It appears under a finger that may still be tapping the line.
    guardPresses(next.object());
    manager.ContinueBtn = next.object();
    box.setActive(false);
    manager.DialogueBox = box;
    manager.PlayerCanvas = huds.onFoot;
    manager.CarCanvas = huds.car;
    manager.BikeCanvas = huds.bike;
    manager.PlayerAnim = selected.anim;

    auto& briefings = world.create("MissionBriefings").add<MissionBriefings>();
    briefings.IncomingCallPanel = c.IncomingCallPanel;
    int level = 0;
    for (const Briefing& b : missionBriefings()) {
        auto& t = world.create(fmt::format("Briefing{}", level++), &briefings.object()).add<DialogueTrigger>();
        t.messages = b.messages;
        t.actors = b.actors;
        briefings.Briefings.emplace_back(t);
    }
    c.dialogueTrigger = briefings;

    // Answering the phone starts the conversation; the objective follows it.
    SceneObject* call = c.IncomingCallPanel.get();
    SceneObject* acceptObject = call ? call->find("Accept") : nullptr;
    if (Button* accept = acceptObject ? acceptObject->get<Button>() : nullptr) {
        accept->onClick = {ui::on(c, "StartDialogue")};
        if (selected.weapons)
            accept->onClick.push_back(ui::on(*selected.weapons, "PickUpCall"));
    }
}

} // namespace dt
