#include "app/scene_shaders.h"

namespace dt::shaders {

namespace {

std::string input(unsigned location, const char* declaration)
{
    return "layout(location = " + std::to_string(location) + ") in " + declaration + ";\n";
}

// The mesh per vertex, then a ShapeInstance per instance.
const std::string shapeInputs =
    "\n" + input(attribute::position, "vec3 aPosition") + input(attribute::normal, "vec3 aNormal") +
    input(attribute::stretch, "float aStretch") + input(attribute::modelRow0, "vec4 iRow0") +
    input(attribute::modelRow0 + 1, "vec4 iRow1") + input(attribute::modelRow0 + 2, "vec4 iRow2") +
    input(attribute::size, "vec4 iSize") + input(attribute::scale, "vec4 iScale") +
    input(attribute::colour, "vec4 iColour") + input(attribute::patternColour, "vec4 iPatternColour") + R"(
vec3 shapeLocal() { return aPosition * iSize.xyz + vec3(0.0, aStretch * iSize.w, 0.0); }
vec3 toWorld(vec3 local)
{
    vec4 p = vec4(local, 1.0);
    return vec3(dot(iRow0, p), dot(iRow1, p), dot(iRow2, p));
}
)";
} // namespace

namespace {
// Lighting, fog and pattern coordinates are worked out per vertex: the shapes
// are flat or smooth, and a software renderer has few cycles to spare for each
// pixel. Planes are meshed as grids so fog can follow them.
const std::string shapeVertexBody = R"(
uniform mat4 uViewProjection;
uniform mat4 uShadowMatrix;
uniform vec3 uToLight;
uniform vec3 uLightColour;
uniform vec3 uSkyAmbient;
uniform vec3 uGroundAmbient;
uniform vec3 uEye;
uniform vec2 uFogRange;
uniform vec3 uFogColour;
out vec4 vBase;
out vec4 vMark;
out vec3 vShade;
out vec4 vPattern;
out vec3 vShadow;

void main()
{
    vec3 local = shapeLocal();
    vec3 world = toWorld(local);
    // The inverse transpose of rotation x scale, without inverting a matrix.
    vec3 m = aNormal / (iSize.xyz * iScale.xyz * iScale.xyz);
    vec3 n = normalize(vec3(dot(iRow0.xyz, m), dot(iRow1.xyz, m), dot(iRow2.xyz, m)));
    vec3 ambient = mix(uGroundAmbient, uSkyAmbient, 0.5 + 0.5 * n.y);
    // A glowing shape (pattern 5) takes no light and no shade.
    vec3 light = pattern == 5 ? vec3(1.0) : ambient + uLightColour * max(dot(n, uToLight), 0.0);
    float distanceToEye = distance(uEye, world);
    float fog = clamp((distanceToEye - uFogRange.x) / (uFogRange.y - uFogRange.x), 0.0, 1.0);
    vBase = vec4(mix(iColour.rgb * light, uFogColour, fog), iColour.a);
    vMark = vec4(mix(iPatternColour.rgb * light, uFogColour, fog), fog);
    // What is left of the light in the shade of another shape.
    vShade = pattern == 5 ? vec3(1.0) : ambient / max(light, vec3(0.0001));

    // Pattern space: metres from the shape's lower corner along the face, in
    // repeats of the pattern; z weighs the marks (they fade far off, where
    // they would shimmer).
    vec3 extent = vec3(iSize.x, iSize.y + 2.0 * iSize.w, iSize.z);
    vec3 metres = (local + 0.5 * extent) * iScale.xyz;
    vec3 a = abs(aNormal);
    bool top = a.y >= a.x && a.y >= a.z;
    vec2 uv = top ? metres.xz : (a.x >= a.z ? metres.zy : metres.xy);
    float s = iScale.w;
    float weight = 1.0 - 0.7 * smoothstep(40.0 * s, 160.0 * s, distanceToEye);
    if (pattern == 2)
        vPattern = vec4(uv / s, top ? 0.0 : weight, 0.0);
    else if (pattern == 3)
        vPattern = vec4(metres.x, metres.z / s, top ? weight : 0.0, extent.x * iScale.x);
    else if (pattern == 4)
        vPattern = vec4(metres.x / s, 0.0, weight, 0.0);
    else
        vPattern = vec4(uv / s, weight, 0.0);

    vShadow = (uShadowMatrix * vec4(world, 1.0)).xyz;
    gl_Position = uViewProjection * vec4(world, 1.0);
}
)";

// vBase and vMark hold the base and pattern colours lit and fogged, vMark.a the fog.
const std::string shapeFragmentBody = R"(
in vec4 vBase;
in vec4 vMark;
in vec3 vShade;
in vec4 vPattern;
in vec3 vShadow;
uniform vec3 uFogColour;
uniform sampler2DShadow uShadowMap;
layout(location = 0) out vec4 fragColour;

float inside(float x, float low, float high) { return step(low, x) * step(x, high); }

// How much of the pattern colour shows here, 0..1.
float mark()
{
    if (pattern == 1) {
        vec2 cell = floor(vPattern.xy);
        return mod(cell.x + cell.y, 2.0) * vPattern.z;
    }
    if (pattern == 2) {
        vec2 f = fract(vPattern.xy);
        return inside(f.x, 0.22, 0.78) * inside(f.y, 0.3, 0.82) * vPattern.z;
    }
    if (pattern == 3) {
        float across = vPattern.x;
        float width = vPattern.w;
        float centreLine = step(abs(across - 0.5 * width), 0.075) * step(fract(vPattern.y), 0.5);
        float edgeLine = step(abs(min(across, width - across) - 0.45), 0.075);
        return max(centreLine, edgeLine) * vPattern.z;
    }
    if (pattern == 4)
        return step(fract(vPattern.x), 0.5) * vPattern.z;
    return 0.0;
}

vec3 markColour()
{
    if (pattern != 2)
        return vMark.rgb;
    // Not every room has its light on: those windows are a darker base colour.
    vec2 cell = floor(vPattern.xy);
    float off = step(0.62, fract(cell.x * 0.7548777 + cell.y * 0.5698403));
    return mix(vMark.rgb, 0.45 * vBase.rgb + 0.55 * vMark.a * uFogColour, off);
}

float sunlight()
{
    // The light's projection is orthographic: no division by w.
    vec3 p = vShadow;
    if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0)
        return 1.0;
    p.z -= 0.002;
    // One filtered tap: the comparison already blends the four nearest texels.
    return texture(uShadowMap, p);
}

void main()
{
    vec3 colour = pattern == 0 ? vBase.rgb : mix(vBase.rgb, markColour(), mark());
    if (shadowMap) {
        vec3 fogged = vMark.a * uFogColour;
        colour = fogged + (colour - fogged) * mix(vShade, vec3(1.0), sunlight());
    }
    fragColour = vec4(colour, vBase.a);
}
)";

// Each variant is compiled with the constants `pattern` (a SurfacePattern)
// and `shadowMap` in front, so it keeps only the work it needs.
std::string variant(SurfacePattern pattern, bool shadowMap)
{
    return "const int pattern = " + std::to_string(static_cast<int>(pattern)) +
           ";\nconst bool shadowMap = " + (shadowMap ? "true" : "false") + ";\n";
}
} // namespace

// The instance rows already hold rotation times scale, so the normal is divided by the scale
// twice: the rows multiply one of them back in. The extent adds twice iSize.w because a capsule's
// caps move that far up and down, and without it the pattern would not start at the lower end. Fog
// divides by the length of uFogRange, so its two ends must differ.
std::string shapeVertex(SurfacePattern pattern, bool shadowMap)
{
    // The order matters: both later parts of the text may use only what stands before them, and
    // the body reads the constants and calls shapeLocal() and toWorld().
    return variant(pattern, shadowMap) + shapeInputs + shapeVertexBody;
}

// Shadow must darken the shape's own light but not the fog in front of it, so the fog's share is
// taken off, the rest scaled, and the fog added back. With ambient 0.2 in a total light of 0.8,
// vShade is 0.25: in full shadow a quarter of the lit part remains, while the fog keeps its full
// strength.
std::string shapeFragment(SurfacePattern pattern, bool shadowMap)
{
    // Pair this with shapeVertex() called with the same arguments, since the meaning of vPattern's
    // components changes with the pattern.
    return variant(pattern, shadowMap) + shapeFragmentBody;
}

// Reads shapeInputs while the program starts up, which works because strings in one source file
// are initialised from top to bottom; keep it below that definition.
const std::string depthVertex = shapeInputs + R"(
uniform mat4 uViewProjection;
void main() { gl_Position = uViewProjection * vec4(toWorld(shapeLocal()), 1.0); }
)";

// Depth comes from gl_Position alone, so there is no colour to write.
const std::string depthFragment = R"(
void main() {}
)";

// Vertex numbers 0, 1 and 2 give the corners (-1, -1), (3, -1) and (-1, 3), so no vertex buffer is
// needed. Setting z equal to w gives depth 1, which passes against a buffer cleared to 1 only if
// the depth test accepts equal values. The unprojected point serves as a direction from the eye,
// so the matrix must leave out the eye's position.
const std::string skyVertex = R"(
uniform mat4 uInverseViewProjection;
out vec3 vDirection;
void main()
{
    // One triangle over the whole screen, on the far plane: drawn after the
    // shapes, it only fills what they left uncovered.
    vec2 p = vec2(float((gl_VertexID & 1) << 2) - 1.0, float((gl_VertexID & 2) << 1) - 1.0);
    vec4 far = uInverseViewProjection * vec4(p, 1.0, 1.0);
    vDirection = far.xyz / far.w;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

// The upper gradient rises quickly from the horizon: at d.y = 0.5 it is already 0.75 of the way to
// the zenith. Below, the ground colour is reached at d.y = -1/6. The sun's disc fades in between
// about 2.6 and 1.6 degrees from its centre, with a wide faint glow from the 16th power, so
// uToLight must have unit length.
const std::string skyFragment = R"(
in vec3 vDirection;
uniform vec3 uZenith;
uniform vec3 uHorizon;
uniform vec3 uGround;
uniform vec3 uToLight;
uniform vec3 uLightColour;
layout(location = 0) out vec4 fragColour;
void main()
{
    vec3 d = vDirection * inversesqrt(dot(vDirection, vDirection));
    vec3 c = d.y >= 0.0 ? mix(uHorizon, uZenith, d.y * (2.0 - d.y)) : mix(uHorizon, uGround, min(-d.y * 6.0, 1.0));
    float s = max(dot(d, uToLight), 0.0);
    float s4 = s * s * s * s;
    float s16 = s4 * s4 * s4 * s4;
    c += uLightColour * (0.2 * s16 + 4.0 * smoothstep(0.9990, 0.9996, s));
    fragColour = vec4(c, 1.0);
}
)";

const std::string blobVertex =
    "\n" + input(attribute::blobCorner, "vec2 aCorner") + input(attribute::blob, "vec4 iBlob") + R"(
uniform mat4 uViewProjection;
uniform vec3 uEye;
uniform vec2 uFogRange;
uniform float uReach;
out vec2 vCorner;
out float vDarkness;
void main()
{
    vCorner = aCorner;
    vec3 world = iBlob.xyz + vec3(aCorner.x, 0.0, aCorner.y) * iBlob.w;
    float away = distance(uEye, world);
    float fog = clamp((away - uFogRange.x) / (uFogRange.y - uFogRange.x), 0.0, 1.0);
    vDarkness = 0.45 * (1.0 - fog) * (1.0 - smoothstep(0.7 * uReach, uReach, away));
    gl_Position = uViewProjection * vec4(world, 1.0);
}
)";

// Black with a varying alpha, so it needs alpha blending to darken what lies below. The middle
// stays fully dark to about 0.53 of the radius, and the clamp keeps the square's corners, beyond
// radius 1, clear.
const std::string blobFragment = R"(
in vec2 vCorner;
in float vDarkness;
layout(location = 0) out vec4 fragColour;
void main()
{
    float fade = clamp(1.4 * (1.0 - dot(vCorner, vCorner)), 0.0, 1.0);
    fragColour = vec4(0.0, 0.0, 0.0, vDarkness * fade * fade);
}
)";

// The same oversized triangle as the sky's. vUv runs to 2 at its far corners, but the part on
// screen covers exactly 0 to 1.
const std::string presentVertex = R"(
out vec2 vUv;
void main()
{
    vec2 p = vec2(float((gl_VertexID & 1) << 2) - 1.0, float((gl_VertexID & 2) << 1) - 1.0);
    vUv = 0.5 * p + 0.5;
    gl_Position = vec4(p, 0.0, 1.0);
}
)";

// How smooth the stretched picture looks is decided by the texture's own filter setting.
const std::string presentFragment = R"(
in vec2 vUv;
uniform sampler2D uPicture;
layout(location = 0) out vec4 fragColour;
void main() { fragColour = texture(uPicture, vUv); }
)";

} // namespace dt::shaders
