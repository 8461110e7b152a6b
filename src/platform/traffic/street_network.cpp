#include "platform/traffic/street_network.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace dt {

namespace {

constexpr float pi = std::numbers::pi_v<float>;
constexpr float sameJunction = 1.0f;
// Radians by which two arms may miss a half turn and still count as one straight line.
constexpr float angleSlack = 0.01f;

glm::vec3 ground(glm::vec2 p) { return {p.x, 0.0f, p.y}; }
// The engine faces +z with +x to its right.
glm::vec2 rightOf(glm::vec2 d) { return {d.y, -d.x}; }
glm::vec2 leftOf(glm::vec2 d) { return {-d.y, d.x}; }
// Positive when b lies counterclockwise of a in the (x, z) plane, zero when they are parallel.
float cross(glm::vec2 a, glm::vec2 b) { return a.x * b.y - a.y * b.x; }

// One road leaving a junction.
struct Arm {
    glm::vec2 direction;
    float halfWidth;
    int laneIn = -1; // lane node arriving at the junction along this arm
    int laneOut = -1; // lane node leaving the junction along this arm
    int walkLeft = -1; // sidewalk crossing nodes on either side of this arm
    int walkRight = -1;
    float angle() const { return std::atan2(direction.y, direction.x); }
};

struct Junction {
    glm::vec2 centre;
    std::vector<Arm> arms;
    float radius = 0.0f; // where the lanes stop short of the centre
};

// A stretch of road between two junctions.
struct Piece {
    int a;
    int b;
    float halfWidth;
};

// Centres less than a metre apart become one junction, so three roads crossing at nearly the same
// spot share it. Returns an index because a later call may move the elements.
int junctionAt(std::vector<Junction>& junctions, glm::vec2 p)
{
    for (std::size_t i = 0; i < junctions.size(); ++i)
        if (glm::distance(junctions[i].centre, p) < sameJunction)
            return static_cast<int>(i);
    junctions.push_back(Junction{p, {}, 0.0f});
    return static_cast<int>(junctions.size()) - 1;
}

// Where two centre lines cross within both roads, as the fraction along `r`.
bool crossingOf(const Road& r, const Road& s, float& t, glm::vec2& at)
{
    const glm::vec2 d = r.to - r.from;
    const glm::vec2 e = s.to - s.from;
    // Both centre lines meet where r.from + d * t equals s.from + e * u. Taking the cross product
    // with e leaves only t, and with d only u. Parallel lines make the denominator vanish and
    // count as not crossing, even when they overlap.
    const float denominator = cross(d, e);
    if (std::abs(denominator) < 1e-6f)
        return false;
    t = cross(s.from - r.from, e) / denominator;
    const float u = cross(s.from - r.from, d) / denominator;
    if (t < 0.0f || t > 1.0f || u < 0.0f || u > 1.0f)
        return false;
    at = r.from + d * t;
    return true;
}

// Collects the stops along each road as pairs of fraction and junction, adds the road's ends where
// they count, then joins neighbouring stops into pieces.
std::vector<Piece> splitIntoPieces(const std::vector<Road>& roads, std::vector<Junction>& junctions)
{
    std::vector<std::vector<std::pair<float, int>>> stops(roads.size());
    for (std::size_t i = 0; i < roads.size(); ++i)
        for (std::size_t j = i + 1; j < roads.size(); ++j) {
            float t = 0.0f;
            glm::vec2 at;
            if (!crossingOf(roads[i], roads[j], t, at))
                continue;
            const int junction = junctionAt(junctions, at);
            stops[i].push_back({t, junction});
            // crossingOf gives the fraction along the first road only, so the second road's is
            // measured here. The length cannot be zero: such a road would have failed the parallel
            // test.
            const float length = glm::distance(roads[j].from, roads[j].to);
            stops[j].push_back({glm::distance(roads[j].from, at) / length, junction});
        }

    std::vector<Piece> pieces;
    for (std::size_t i = 0; i < roads.size(); ++i) {
        const Road& r = roads[i];
        const float length = glm::distance(r.from, r.to);
        auto& along = stops[i];
        // Ends further out than half a road's width lead somewhere: dead ends.
        const float stub = r.width / 2.0f + sameJunction;
        // A road 14 m wide has a stub of 8 m: if it is 100 m long and first crossed at 0.05, the 5
        // m before the crossing are dropped, while at 0.2 the 20 m become a dead end. Without
        // crossings the values 1 and 0 make both tests compare the full length.
        const float firstStop = along.empty() ? 1.0f : std::min_element(along.begin(), along.end())->first;
        const float lastStop = along.empty() ? 0.0f : std::max_element(along.begin(), along.end())->first;
        if (firstStop * length > stub)
            along.push_back({0.0f, junctionAt(junctions, r.from)});
        if ((1.0f - lastStop) * length > stub)
            along.push_back({1.0f, junctionAt(junctions, r.to)});
        std::sort(along.begin(), along.end());
        // Stops merged into the same junction would give a piece without length, which has no
        // direction to normalize later.
        for (std::size_t k = 1; k < along.size(); ++k)
            if (along[k].second != along[k - 1].second)
                pieces.push_back(Piece{along[k - 1].second, along[k].second, r.width / 2.0f});
    }
    return pieces;
}

// Lanes of one piece, each way; records where they meet the junctions.
void layLanes(RoadGraph& lanes, std::vector<Junction>& junctions, const Piece& piece, Arm& atA, Arm& atB)
{
    const Junction& a = junctions[static_cast<std::size_t>(piece.a)];
    const Junction& b = junctions[static_cast<std::size_t>(piece.b)];
    const glm::vec2 d = atA.direction;
    // A quarter of the road's width, so 3.5 m for a 14 m road. `side` is to the right when going
    // from a to b; the lanes the other way take the opposite sign and so keep right as well.
    const glm::vec2 side = rightOf(d) * (piece.halfWidth / 2.0f);
    const int outOfA = lanes.nodeAt(ground(a.centre + d * a.radius + side));
    const int intoB = lanes.nodeAt(ground(b.centre - d * b.radius + side));
    lanes.connect(outOfA, intoB);
    const int outOfB = lanes.nodeAt(ground(b.centre - d * b.radius - side));
    const int intoA = lanes.nodeAt(ground(a.centre + d * a.radius - side));
    lanes.connect(outOfB, intoA);
    atA.laneOut = outOfA;
    atA.laneIn = intoA;
    atB.laneOut = outOfB;
    atB.laneIn = intoB;
}

glm::vec2 quadratic(glm::vec2 p0, glm::vec2 p1, glm::vec2 p2, float t)
{
    const float u = 1.0f - t;
    return u * u * p0 + 2.0f * u * t * p1 + t * t * p2;
}

// Every way through a junction, turns drawn as curves.
void joinLanes(RoadGraph& lanes, const Junction& j)
{
    for (const Arm& in : j.arms)
        for (const Arm& out : j.arms) {
            const bool onlyWay = j.arms.size() == 1;
            if (&in == &out && !onlyWay)
                continue;
            const glm::vec2 p0 = glm::vec2(lanes.node(in.laneIn).position.x, lanes.node(in.laneIn).position.z);
            const glm::vec2 p2 = glm::vec2(lanes.node(out.laneOut).position.x, lanes.node(out.laneOut).position.z);
            const glm::vec2 heading = -in.direction;
            float t = 0.0f;
            glm::vec2 corner;
            const bool turns =
                crossingOf(Road{p0, p0 + heading * 1000.0f}, Road{p2 - out.direction * 1000.0f, p2}, t, corner);
            if (!turns && !onlyWay) {
                lanes.connectThroughJunction(in.laneIn, out.laneOut);
                continue;
            }
            if (!turns)
                corner = j.centre + heading * (in.halfWidth / 2.0f);
            int previous = in.laneIn;
            for (float s : {0.25f, 0.5f, 0.75f}) {
                const int n = lanes.nodeAt(ground(quadratic(p0, corner, p2, s)));
                lanes.connectThroughJunction(previous, n);
                previous = n;
            }
            lanes.connectThroughJunction(previous, out.laneOut);
        }
}

// Crossing nodes beside each arm, the corners between neighbouring arms, and
// the crossings themselves.
void layJunctionWalks(RoadGraph& walks, Junction& j, float sidewalkWidth)
{
    std::sort(j.arms.begin(), j.arms.end(), [](const Arm& x, const Arm& y) { return x.angle() < y.angle(); });
    auto offset = [&](const Arm& arm) { return arm.halfWidth + sidewalkWidth / 2.0f; };
    for (Arm& arm : j.arms) {
        const glm::vec2 along = j.centre + arm.direction * (j.radius + sidewalkWidth / 2.0f);
        arm.walkLeft = walks.nodeAt(ground(along + leftOf(arm.direction) * offset(arm)));
        arm.walkRight = walks.nodeAt(ground(along + rightOf(arm.direction) * offset(arm)));
        walks.connectBoth(arm.walkLeft, arm.walkRight, true);
    }
    if (j.arms.size() < 2)
        return;
    for (std::size_t k = 0; k < j.arms.size(); ++k) {
        const Arm& first = j.arms[k];
        const Arm& second = j.arms[(k + 1) % j.arms.size()];
        float gap = second.angle() - first.angle();
        if (gap <= 0.0f)
            gap += 2.0f * pi;
        if (gap < pi - angleSlack) {
            // An inside corner: the point the two sidewalks share.
            const float s = std::sin(gap);
            const glm::vec2 c =
                j.centre + first.direction * (offset(second) / s) + second.direction * (offset(first) / s);
            const int corner = walks.nodeAt(ground(c));
            walks.connectBoth(first.walkLeft, corner);
            walks.connectBoth(corner, second.walkRight);
            continue;
        }
        // A straight side or an outside corner: walk round the junction.
        const glm::vec2 a = j.centre + leftOf(first.direction) * offset(first);
        const glm::vec2 b = j.centre + rightOf(second.direction) * offset(second);
        int previous = walks.nodeAt(ground(a));
        walks.connectBoth(first.walkLeft, previous);
        if (gap > pi + angleSlack) {
            const int corner = walks.nodeAt(ground(a + b - j.centre));
            walks.connectBoth(previous, corner);
            previous = corner;
        }
        const int end = walks.nodeAt(ground(b));
        walks.connectBoth(previous, end);
        walks.connectBoth(end, second.walkRight);
    }
}

} // namespace

StreetNetwork buildStreetNetwork(const std::vector<Road>& roads, float sidewalkWidth)
{
    std::vector<Junction> junctions;
    const std::vector<Piece> pieces = splitIntoPieces(roads, junctions);

    // Arms first, so that every junction knows how wide its widest road is.
    struct ArmsOfPiece {
        std::size_t atA;
        std::size_t atB;
    };
    std::vector<ArmsOfPiece> armsOf;
    for (const Piece& p : pieces) {
        Junction& a = junctions[static_cast<std::size_t>(p.a)];
        Junction& b = junctions[static_cast<std::size_t>(p.b)];
        const glm::vec2 d = glm::normalize(b.centre - a.centre);
        a.arms.push_back(Arm{d, p.halfWidth});
        b.arms.push_back(Arm{-d, p.halfWidth});
        armsOf.push_back({a.arms.size() - 1, b.arms.size() - 1});
    }
    for (Junction& j : junctions)
        if (j.arms.size() > 1)
            for (const Arm& arm : j.arms)
                j.radius = std::max(j.radius, arm.halfWidth);

    StreetNetwork network;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        const Piece& p = pieces[i];
        layLanes(network.lanes, junctions, p, junctions[static_cast<std::size_t>(p.a)].arms[armsOf[i].atA],
                 junctions[static_cast<std::size_t>(p.b)].arms[armsOf[i].atB]);
    }
    for (const Junction& j : junctions)
        joinLanes(network.lanes, j);

    // Sorting the arms for the corners moves them; find each piece's arms again by direction.
    for (Junction& j : junctions)
        layJunctionWalks(network.sidewalks, j, sidewalkWidth);
    auto armToward = [&](const Junction& j, glm::vec2 d) -> const Arm& {
        return *std::max_element(j.arms.begin(), j.arms.end(), [&](const Arm& x, const Arm& y) {
            return glm::dot(x.direction, d) < glm::dot(y.direction, d);
        });
    };
    for (const Piece& p : pieces) {
        const Junction& a = junctions[static_cast<std::size_t>(p.a)];
        const Junction& b = junctions[static_cast<std::size_t>(p.b)];
        const glm::vec2 d = glm::normalize(b.centre - a.centre);
        const Arm& atA = armToward(a, d);
        const Arm& atB = armToward(b, -d);
        network.sidewalks.connectBoth(atA.walkLeft, atB.walkRight);
        network.sidewalks.connectBoth(atA.walkRight, atB.walkLeft);
    }
    return network;
}

} // namespace dt
