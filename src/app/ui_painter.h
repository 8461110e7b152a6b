#pragma once

#include "app/component_roster.h"

struct ImDrawList;

namespace dt {

class Canvas;
class SceneObject;
class UiFonts;
class World;
struct PixelRect;

// Turns the interface objects of the world (Canvas, UiRect, Image, Text,
// Button, Slider, Scrollbar, Toggle, CanvasGroup) into ImGui draw commands;
// buttons, tapped or held, get rounded corners.
// Root canvases go by sort order, lowest first; inside one, parents before
// children, earlier children first, the same order pointers hit in reverse.
// Inactive objects, disabled components and disabled canvases draw nothing;
// canvas group alphas multiply; controls that do not accept the player are
// greyed with everything on them.
class UiPainter {
public:
    explicit UiPainter(const UiFonts& fonts) : fonts_(fonts) {}

    void paint(const World& world, ImDrawList& list, float screenHeight) const;

private:
    struct Pen;
    void paintObject(const SceneObject& object, const Pen& pen, float alpha, bool greyed) const;

    const UiFonts& fonts_;
    mutable ComponentRoster<Canvas> canvases_;
};

} // namespace dt
