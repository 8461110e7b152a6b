#pragma once

namespace dt {

// What the weapon switch needs of a gun: start and stop continuous fire.
class IShootAble {
public:
    virtual void Shoot() = 0;
    virtual void Stop() = 0;

protected:
    ~IShootAble() = default;
};

} // namespace dt
