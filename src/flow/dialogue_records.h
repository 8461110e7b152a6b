#pragma once

#include <glm/vec4.hpp>

#include <string>

namespace dt {

// A portrait: a picture by name, or a plain coloured badge when it has none.
struct Sprite {
    std::string picture;
    glm::vec4 colour{1.0f};
};

// One speaker of a conversation.
struct Actor {
    std::string name;
    Sprite sprite;
};

// One line of a conversation; actorId indexes the conversation's actors.
struct Message {
    int actorId = 0;
    std::string message;
};

} // namespace dt
