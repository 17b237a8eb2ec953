#ifndef RYVECTOR3_H
#define RYVECTOR3_H

// Degrees per radian as the structure program has always converted: ten digits, not 180 / pi,
// so that drawings keep their exact angles.
constexpr double ryDegreesPerRadian = 57.29577951;

// A bond direction in the drawing's mathematical orientation (x right, y up). Angles in degrees
// count clockwise as seen on the screen.
struct RyVector3
{
    double x = 0;
    double y = 0;
    double z = 0;
    bool valid = false;

    RyVector3() = default;
    RyVector3(double x, double y, double z, bool valid = true) : x(x), y(y), z(z), valid(valid) {}

    double length() const;
    // Both leave a zero vector as it is.
    void normalise();
    void setLength(double length);

    // Turns (x, y) clockwise on the screen by degrees; z and valid are kept.
    void rotateDegrees(double degrees);
    // Clockwise angle on the screen from the x axis, in [0, 360] (see angleDegrees below).
    double angleDegrees() const;

    // Component sums; valid only when both are.
    RyVector3 operator+(const RyVector3 &other) const;
    // The same direction seen from the other end; valid is kept.
    RyVector3 operator-() const;
};

// atan2(y, x) x -57.29577951 brought into 0..360 by one step (+360 below 0, -360 above 360):
// only a tiny negative angle comes out as 360.
double angleDegrees(const RyVector3 &v);
// Rotates v in place by degrees / -57.29577951 radians: clockwise on the screen.
void rotateDegrees(RyVector3 &v, double degrees);

#endif
