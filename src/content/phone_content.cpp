#include "content/phone_content.h"

#include "content/mission_parts.h"
#include "content/shapes.h"
#include "content/ui_kit.h"
#include "content/vehicle_content.h"
#include "flow/cheat_code_control.h"
#include "flow/check_collision_area.h"
#include "flow/game_controller.h"
#include "game/vocabulary.h"
#include "platform/animation/animator.h"
#include "platform/engine.h"
#include "platform/physics/collider.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <string>

namespace dt {

namespace {

const glm::vec4 noticeColour{1.0f, 0.86f, 0.55f, 1.0f};
const glm::vec4 noticeBand{0.06f, 0.06f, 0.09f, 0.82f};

using ui::on;

// The phone's vehicles: copies of the parked models under the names the
// dialler looks for ("Car1(CheatCode)(Clone)" ...).
TemplateRef summonTemplate(bool car, int model)
{
    const std::string name = fmt::format("{}{}(CheatCode)", car ? "Car" : "Motorbike", model);
    const TemplateRef original = car ? carTemplate(model) : bikeTemplate(model);
    return makeTemplate(name, [original](SceneObject& root) { original->build(root); });
}

void loadPhoneVehicles(CheatCodeControl& phone)
{
    static const auto templates = [] {
        std::array<TemplateRef, carModelCount + bikeModelCount> out;
        for (int model = 1; model <= carModelCount; ++model)
            out[model - 1] = summonTemplate(true, model);
        for (int model = 1; model <= bikeModelCount; ++model)
            out[carModelCount + model - 1] = summonTemplate(false, model);
        return out;
    }();
    TemplateRef* fields[] = {&phone.Car1,  &phone.Car2,  &phone.Car3,  &phone.Car4,  &phone.Car5,
                             &phone.Bike1, &phone.Bike2, &phone.Bike3, &phone.Bike4, &phone.Bike5};
    for (std::size_t i = 0; i < templates.size(); ++i)
        *fields[i] = templates[i];
}

// The spot beside the player where summoned vehicles appear, and its sensor.
SceneObject& summonSpot(SceneObject& player)
{
    SceneObject& spot = at("SpawnPoint", {}, player);
    // On the ground: parked vehicles stand where they are put.
    spot.transform().setLocalPosition({4.5f, 0.0f, 2.0f});
    SceneObject& area = at("SpawnArea", {}, spot);
    // Right on the spot, wherever the player stands.
    area.transform().setLocalPosition({});
    ownKinematicBody(area);
    // It rides on the player, so it meets only what it watches: to a
    // checkpoint or a pickup it would pass for the player himself.
    trigger(area, boxShape({2.6f, 2.0f, 5.0f}, {0, 1.1f, 0})).setCollisionMask(Layers::mask(layer::spawnArea));
    area.add<CheckCollisionArea>();
    return spot;
}

// A passing word from the phone in the middle of the play area: light on a
// dark band, so it reads over sky, street and buildings alike.
SceneObject& phoneNotice(const char* name, SceneObject& hud, const char* words)
{
    Text& notice = ui::text(name, hud, {0, 180}, {620, 52}, words, 30);
    notice.colour = noticeColour;
    notice.pointerTarget = false;
    auto& band = notice.object().add<Image>();
    band.colour = noticeBand;
    band.pointerTarget = false;
    notice.object().setActive(false);
    return notice.object();
}

} // namespace

void takesSummonSpot(SceneObject& vehicle)
{
    std::vector<Collider*> colliders = vehicle.getAllInChildren<Collider>(true);
    for (Collider* c : colliders) {
        SceneObject& part = c->object();
        const auto own = part.getAll<Collider>();
        if (std::ranges::none_of(own, [](const Collider* x) { return x->isTrigger(); }))
            part.setLayer(layer::spawnArea);
    }
}

void buildPhone(const GameController& controller, SceneObject& hud, SceneObject& panels,
                const SelectedCharacter& selected)
{
    auto& phone = hud.world().create("CheatCodeControl").add<CheatCodeControl>();
    loadPhoneVehicles(phone);
    if (selected.player)
        phone.SpawnPoint = summonSpot(*selected.player);
    phone.m_Animator = selected.anim;
    phone.CellPhone = selected.cellPhone;
    phone.SpawnRadius = 0.5f;
    phone.spawnCollisionCheckRadius = 1.2f;

    for (std::size_t i = 0; i < controller.players.size(); ++i) {
        // Beside the pause button with room for both to grow to a thumb's size, inside the
        // screen edge and clear of the weapon row below.
        auto& button = ui::button(fmt::format("PhoneBtn{}", i), hud, {480, 214}, "Phone",
                                  on(phone, "OnClickPhoneActive"), {110, 72});
        phone.PhoneBtns.emplace_back(button.object());
    }
    phone.Notifiation = phoneNotice("Notifiation", hud, "No room to park a ride here right now");
    phone.WrongNumberNotice = phoneNotice("WrongNumberNotice", hud, "That number is not in service");

    SceneObject& pad = ui::panel("CheatCodePanel", panels, {-330, -20}, {360, 560});
    // The dialled code beside the corner's close.
    phone.TextBox = ui::text("TextBox", pad, {-40, 220}, {240, 64}, "", 40);
    Text& hint = ui::text("DialHint", pad, {-40, 220}, {240, 64}, "Try 3917 for a car\nor 8621 for a bike", 20);
    hint.colour = {0.75f, 0.75f, 0.8f, 1.0f};
    phone.DialHint = hint.object();
    ui::closeButton(pad, {145, 245}, on(phone, "HomeBtn"));
    // Keys 1 to 9 in rows, then 0.
    for (int digit = 0; digit <= 9; ++digit) {
        const int slot = digit == 0 ? 10 : digit - 1;
        const glm::vec2 position{-110.0f + 110.0f * static_cast<float>(slot % 3),
                                 130.0f - 80.0f * static_cast<float>(slot / 3)};
        auto& key = ui::button(std::to_string(digit), pad, position, std::to_string(digit),
                               on(phone, "OnClickNumber", static_cast<int>(phone.NumPadDigits.size())), {96, 68});
        phone.NumPadDigits.emplace_back(key);
    }
    ui::button("Clear", pad, {-110, -190}, "Clear", on(phone, "OnClickClear"), {96, 68});
    ui::button("Call", pad, {110, -190}, "Call", on(phone, "OnCallClick"), {96, 68});
    ui::button("PhoneHome", pad, {0, -250}, "Hang up", on(phone, "HomeBtn"), {200, 52});
    pad.setActive(false);
    phone.CheatCodePanel = pad;
}

} // namespace dt
