/*
 * Vector arithmetic for bond directions. The member rotate and angle methods forward to the free
 * functions, which negate the radian conversion so that angles count clockwise on the screen while
 * y points up.
 */
#include "ryvector3.h"

#include <cmath>

double RyVector3::length() const
{
    return std::sqrt(x * x + y * y + z * z);
}

void RyVector3::normalise()
{
    const double l = length();
    if (l > 0) {
        x /= l;
        y /= l;
        z /= l;
    }
}

void RyVector3::setLength(double newLength)
{
    const double l = length();
    if (l > 0) {
        const double f = newLength / l;
        x *= f;
        y *= f;
        z *= f;
    }
}

void RyVector3::rotateDegrees(double degrees)
{
    ::rotateDegrees(*this, degrees);
}

double RyVector3::angleDegrees() const
{
    return ::angleDegrees(*this);
}

RyVector3 RyVector3::operator+(const RyVector3 &other) const
{
    // A sum is valid only if both operands are, so one invalid direction marks the result invalid.
    return RyVector3(x + other.x, y + other.y, z + other.z, valid && other.valid);
}

RyVector3 RyVector3::operator-() const
{
    return RyVector3(-x, -y, -z, valid);
}

double angleDegrees(const RyVector3 &v)
{
    // Negating turns atan2's counter-clockwise angle into a clockwise one: (0, 1), straight up,
    // gives -90, and adding 360 makes it 270.
    double a = std::atan2(v.y, v.x) * -ryDegreesPerRadian;
    if (a > 360)
        a -= 360;
    if (a < 0)
        a += 360;
    return a;
}

void rotateDegrees(RyVector3 &v, double degrees)
{
    // A positive angle gives a negative t, so the standard rotation turns clockwise: (1, 0) by 90
    // becomes (0, -1), straight down.
    const double t = degrees / -ryDegreesPerRadian;
    const double c = std::cos(t);
    const double s = std::sin(t);
    // Both new values are held in temporaries so that y is computed from the original x.
    const double x = v.x * c - v.y * s;
    const double y = v.x * s + v.y * c;
    v.x = x;
    v.y = y;
}
