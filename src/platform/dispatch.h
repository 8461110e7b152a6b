/*
 * Lets subsystems outside Component call its protected step methods. Component names Dispatch as a
 * friend, and each function passes its arguments straight to the matching virtual method, so the
 * override of the component's actual class runs.
 */
#pragma once

#include "platform/component.h"

namespace dt {

// How the runtime's own subsystems (physics, animation, interface) deliver the
// steps that belong to a component.
class Dispatch {
public:
    // None of these calls looks at whether the component is enabled or its object active; the
    // caller must decide that beforehand.
    static void triggerEnter(Component& c, Collider& other) { c.onTriggerEnter(other); }
    static void triggerStay(Component& c, Collider& other) { c.onTriggerStay(other); }
    static void triggerExit(Component& c, Collider& other) { c.onTriggerExit(other); }
    static void collisionEnter(Component& c, const Collision& collision) { c.onCollisionEnter(collision); }
    static void inverseKinematics(Component& c, int layer) { c.onInverseKinematics(layer); }
    static void pointerDown(Component& c, const PointerEvent& e) { c.onPointerDown(e); }
    static void pointerUp(Component& c, const PointerEvent& e) { c.onPointerUp(e); }
    static void pointerDrag(Component& c, const PointerEvent& e) { c.onPointerDrag(e); }
    static void pointerClick(Component& c, const PointerEvent& e) { c.onPointerClick(e); }
    static void pointerExit(Component& c, const PointerEvent& e) { c.onPointerExit(e); }
};

} // namespace dt
