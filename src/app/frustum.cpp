#include "app/frustum.h"

namespace dt {

Frustum::Frustum(const glm::mat4& m)
{
    // Rows of the matrix; glm stores columns.
    auto row = [&](int r) { return glm::vec4(m[0][r], m[1][r], m[2][r], m[3][r]); };
    planes_ = {row(3) + row(0), row(3) - row(0), row(3) + row(1), row(3) - row(1), row(3) + row(2), row(3) - row(2)};
    for (glm::vec4& p : planes_)
        p /= glm::length(glm::vec3(p));
}

bool Frustum::mayContain(const glm::vec3& centre, float radius) const
{
    // A sphere outside near a corner may still pass, which costs only a needless draw.
    for (const glm::vec4& p : planes_)
        if (glm::dot(glm::vec3(p), centre) + p.w < -radius)
            return false;
    return true;
}

} // namespace dt
