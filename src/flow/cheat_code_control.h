#pragma once

#include "platform/component.h"
#include "platform/ref.h"
#include "platform/template.h"

#include <glm/vec3.hpp>

#include <deque>
#include <optional>
#include <string>
#include <vector>

namespace dt {

class Animator;
class Button;
class Text;

// The phone in the player's hand: a number pad where a four-digit code and
// the call key summon that code's car or motorbike beside the player a second
// later. Each summoned vehicle exists at most once.
class CheatCodeControl : public Component {
public:
    static void bindOperations(OperationTable& t);

    static constexpr float callDelay = 1.0f;
    static constexpr float notificationSeconds = 3.5f;

    Ref<Animator> m_Animator;
    Ref<Text> TextBox;
    // A key's object name is the digit it types.
    std::vector<Ref<Button>> NumPadDigits;
    Ref<SceneObject> SpawnPoint;
    // By "SelectedPlayer".
    std::vector<Ref<SceneObject>> PhoneBtns;
    TemplateRef Car1, Car2, Car3, Car4, Car5;
    TemplateRef Bike1, Bike2, Bike3, Bike4, Bike5;
    Ref<SceneObject> CheatCodePanel;
    Ref<SceneObject> CellPhone;
    // The overlap test point is drawn within this distance of the spawn point.
    float SpawnRadius = 0.0f;
    float spawnCollisionCheckRadius = 1.0f;
    // "No vehicle can be placed now".
    Ref<SceneObject> Notifiation;
    // Shown as briefly when the dialled number is no vehicle's code.
    Ref<SceneObject> WrongNumberNotice;
    // Shown while nothing is dialled: a code or two to try, so the pad is
    // not a riddle.
    Ref<SceneObject> DialHint;

    struct VehicleCode {
        const char* code;
        TemplateRef CheatCodeControl::*vehicle;
        const char* copyName;
    };
    // Compared with the whole typed text, in this order.
    static const std::vector<VehicleCode>& vehicleCodes();

    void OnClickPhoneActive();
    void OnClickNumber(int index);
    void OnClickClear();
    void HomeBtn();
    void OnCallClick();
    void CallDelay();
    void EnableNotification();
    void DisableNotificaion();
    void HideWrongNumber();
    void ActivateCellPhone();
    void EnablePlayerPhone();
    void DeactivateCellPhone();
    void DisablePlayerPhone();
    void PickUpCall();
    void HangUpCall();
    void UsePhoneForCars();

protected:
    void onStart() override;

private:
    void setParameter(const char* name, bool value);
    void clearText();
    void showDialHint();
    bool spotBlocked(glm::vec3 testPoint, const std::vector<SceneObject*>& existing) const;
    std::optional<glm::vec3> freeOfVehicles(const SceneObject& spot, const std::vector<SceneObject*>& existing) const;
    void summon(const VehicleCode& code);

    // Numbers called and not yet answered, oldest first: the display is
    // cleared at the call key, so a new number can be typed at once.
    std::deque<std::string> dialled_;
};

} // namespace dt
