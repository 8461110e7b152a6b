#pragma once

// How a box meets a box when one of them is a trigger. A trigger only asks
// whether the two overlap, so the exact contact points of Bullet's box-box
// test (the costliest test of a street: each car's volumes stand on the
// ground box) are not needed: a separating-axis test answers with one point
// as deep as the overlap. Pairs of solid boxes keep Bullet's own test.

#include <BulletCollision/CollisionDispatch/btCollisionCreateFunc.h>

namespace dt {

struct BoxPairCreateFunc : btCollisionAlgorithmCreateFunc {
    btCollisionAlgorithm* CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& info,
                                                   const btCollisionObjectWrapper* a,
                                                   const btCollisionObjectWrapper* b) override;
};

} // namespace dt
