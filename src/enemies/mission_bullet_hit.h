#pragma once

namespace dt {

class KitBullet;
struct RaycastHit;

// What one of the kit player's bullets does where it strikes: push the body,
// hand the hit to the kit's damage receivers, make an "Informer" flinch and
// count a hit on a "Gangster" rider (the one that makes ten kills him).
void missionBulletHit(const KitBullet& bullet, const RaycastHit& hit);

} // namespace dt
