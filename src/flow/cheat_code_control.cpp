#include "flow/cheat_code_control.h"

#include "flow/check_collision_area.h"
#include "game/vocabulary.h"
#include "platform/animation/animator.h"
#include "platform/engine.h"
#include "platform/missing_reference.h"
#include "platform/object_refs.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/preference_store.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

#include <algorithm>
#include <utility>

namespace dt {

namespace {

bool belongsToAny(const SceneObject& object, const std::vector<SceneObject*>& roots)
{
    return std::ranges::any_of(
        roots, [&](const SceneObject* root) { return &object == root || object.isDescendantOf(*root); });
}

bool partOfVehicle(const SceneObject& object)
{
    for (const SceneObject* o = &object; o; o = o->parent())
        if (o->compareTag(tag::TrafficCar) || o->compareTag(tag::Bike))
            return true;
    return false;
}

// Half a car's length and a little more: a car or bike whose body comes this
// near the spot would stand inside the new vehicle.
constexpr float vehicleClearance = 3.2f;
// Beside the player on his other side, then ahead and behind him, all on the
// ground as the spawn point is.
constexpr glm::vec3 otherSpots[] = {{-4.5f, 0.0f, 2.0f}, {0.0f, 0.0f, 6.0f}, {0.0f, 0.0f, -6.0f}};

} // namespace

// Pairs a code with a pointer to the template member, so the table can be static while the
// template is read from the instance at summon time. A row's copyName is both the name given to
// the new vehicle and the one searched for at the next summon, so rows must not share it.
const std::vector<CheatCodeControl::VehicleCode>& CheatCodeControl::vehicleCodes()
{
    using C = CheatCodeControl;
    static const std::vector<VehicleCode> codes{
        {"3917", &C::Car1, "Car1(CheatCode)(Clone)"},        {"6048", &C::Car2, "Car2(CheatCode)(Clone)"},
        {"7352", &C::Car3, "Car3(CheatCode)(Clone)"},        {"2785", &C::Car4, "Car4(CheatCode)(Clone)"},
        {"5093", &C::Car5, "Car5(CheatCode)(Clone)"},        {"8621", &C::Bike1, "Motorbike1(CheatCode)(Clone)"},
        {"1479", &C::Bike2, "Motorbike2(CheatCode)(Clone)"}, {"6630", &C::Bike3, "Motorbike3(CheatCode)(Clone)"},
        {"4308", &C::Bike4, "Motorbike4(CheatCode)(Clone)"}, {"3861", &C::Bike5, "Motorbike5(CheatCode)(Clone)"},
    };
    return codes;
}

void CheatCodeControl::bindOperations(OperationTable& t)
{
    t.add("OnClickPhoneActive", &CheatCodeControl::OnClickPhoneActive);
    t.add("OnClickNumber", &CheatCodeControl::OnClickNumber);
    t.add("OnClickClear", &CheatCodeControl::OnClickClear);
    t.add("HomeBtn", &CheatCodeControl::HomeBtn);
    t.add("OnCallClick", &CheatCodeControl::OnCallClick);
    t.add("CallDelay", &CheatCodeControl::CallDelay);
    t.add("EnableNotification", &CheatCodeControl::EnableNotification);
    t.add("DisableNotificaion", &CheatCodeControl::DisableNotificaion);
    t.add("HideWrongNumber", &CheatCodeControl::HideWrongNumber);
    t.add("ActivateCellPhone", &CheatCodeControl::ActivateCellPhone);
    t.add("EnablePlayerPhone", &CheatCodeControl::EnablePlayerPhone);
    t.add("DeactivateCellPhone", &CheatCodeControl::DeactivateCellPhone);
    t.add("DisablePlayerPhone", &CheatCodeControl::DisablePlayerPhone);
    t.add("PickUpCall", &CheatCodeControl::PickUpCall);
    t.add("HangUpCall", &CheatCodeControl::HangUpCall);
    t.add("UsePhoneForCars", &CheatCodeControl::UsePhoneForCars);
}

void CheatCodeControl::onStart()
{
    showOnly(PhoneBtns, prefs().getInt(key::SelectedPlayer));
    showDialHint();
}

void CheatCodeControl::setParameter(const char* name, bool value)
{
    if (Animator* anim = m_Animator.get())
        anim->setBool(name, value);
}

void CheatCodeControl::clearText()
{
    if (Text* text = TextBox.get())
        text->text.clear();
    showDialHint();
}

void CheatCodeControl::showDialHint()
{
    const Text* text = TextBox.get();
    setActive(DialHint, !text || text->text.empty());
}

void CheatCodeControl::OnClickPhoneActive()
{
    setActive(CheatCodePanel, true);
    setParameter("UsePhone", true);
}

void CheatCodeControl::OnClickNumber(int index)
{
    Button* digit = entryAt(NumPadDigits, index);
    if (!digit) {
        reportMissing(*this, "NumPadDigits[" + std::to_string(index) + "]");
        return;
    }
    if (Text* text = TextBox.get())
        text->text += digit->object().name();
    showDialHint();
}

void CheatCodeControl::OnClickClear() { clearText(); }

void CheatCodeControl::HomeBtn()
{
    clearText();
    setActive(CheatCodePanel, false);
    setParameter("UsePhone", false);
}

void CheatCodeControl::OnCallClick()
{
    const Text* text = TextBox.get();
    dialled_.push_back(text ? text->text : std::string());
    clearText();
    setActive(CheatCodePanel, false);
    setParameter("UsePhone", false);
    invoke("CallDelay", callDelay);
}

void CheatCodeControl::CallDelay()
{
    if (dialled_.empty())
        return;
    const std::string number = std::move(dialled_.front());
    dialled_.pop_front();
    for (const VehicleCode& code : vehicleCodes())
        if (number == code.code) {
            summon(code);
            return;
        }
    // The call key on an empty display dialled nobody.
    if (number.empty())
        return;
    setActive(WrongNumberNotice, true);
    invoke("HideWrongNumber", notificationSeconds);
}

void CheatCodeControl::summon(const VehicleCode& code)
{
    const TemplateRef& vehicle = this->*code.vehicle;
    SceneObject* spot = SpawnPoint.get();
    if (!vehicle || !spot) {
        reportMissing(*this, spot ? code.copyName : "SpawnPoint");
        return;
    }
    const std::vector<SceneObject*> existing = world().findAllNamed(code.copyName);
    const std::optional<glm::vec3> place = freeOfVehicles(*spot, existing);
    const glm::vec3 testPoint = place.value_or(spot->transform().position()) + rng().insideUnitSphere() * SpawnRadius;
    // The copy about to be replaced does not take the spot from itself. Passing
    // traffic, a wall or a parked car in the way says so too, or the call seems lost.
    if (CheckCollisionArea::blocksSummon(existing) || !place || spotBlocked(testPoint, existing)) {
        EnableNotification();
        return;
    }
    for (SceneObject* old : existing)
        world().destroy(*old);
    instantiate(world(), *vehicle, Pose{*place, spot->transform().rotation()}).setName(code.copyName);
}

// Traffic passes the spot: the first place near the player that no car or
// bike reaches into, the spawn point first.
std::optional<glm::vec3> CheatCodeControl::freeOfVehicles(const SceneObject& spot,
                                                          const std::vector<SceneObject*>& existing) const
{
    auto free = [&](glm::vec3 place) {
        return std::ranges::none_of(physics().overlapSphereOfBodies(place, vehicleClearance), [&](const Collider* c) {
            return partOfVehicle(c->object()) && !belongsToAny(c->object(), existing);
        });
    };
    const glm::vec3 first = spot.transform().position();
    if (free(first))
        return first;
    const SceneObject* holder = spot.parent();
    if (!holder)
        return std::nullopt;
    for (const glm::vec3& local : otherSpots)
        if (const glm::vec3 place = holder->transform().transformPoint(local); free(place))
            return place;
    return std::nullopt;
}

// The copy about to be replaced does not count: it is gone before the new one
// lands. Nor does the ground the vehicle will stand on.
bool CheatCodeControl::spotBlocked(glm::vec3 testPoint, const std::vector<SceneObject*>& existing) const
{
    for (const Collider* c : physics().overlapSphere(testPoint, spawnCollisionCheckRadius))
        if (!c->object().compareTag(tag::Ground) && !belongsToAny(c->object(), existing))
            return true;
    return false;
}

void CheatCodeControl::EnableNotification()
{
    setActive(Notifiation, true);
    // Hides the message again after 3.5 seconds.
    invoke("DisableNotificaion", notificationSeconds);
}

void CheatCodeControl::DisableNotificaion() { setActive(Notifiation, false); }
void CheatCodeControl::HideWrongNumber() { setActive(WrongNumberNotice, false); }

void CheatCodeControl::ActivateCellPhone() { setActive(CellPhone, true); }
void CheatCodeControl::EnablePlayerPhone() { setActive(CellPhone, true); }
void CheatCodeControl::DeactivateCellPhone() { setActive(CellPhone, false); }
void CheatCodeControl::DisablePlayerPhone() { setActive(CellPhone, false); }
void CheatCodeControl::PickUpCall() { setParameter("PickCall", true); }
void CheatCodeControl::HangUpCall() { setParameter("PickCall", false); }
void CheatCodeControl::UsePhoneForCars() { setParameter("UsePhone", true); }

} // namespace dt
