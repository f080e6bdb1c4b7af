#include "platform/physics/JointConstraint.hpp"

#include <cfloat>
#include <cmath>
#include <cstring>

#include "platform/physics/ArcTangent.hpp"

namespace rs {

namespace {

// The same rotation to the bit (the angles are a function of the two bodies' bases alone).
bool sameBits(const btMatrix3x3& a, const btMatrix3x3& b) {
    for (int r = 0; r < 3; ++r)
        if (std::memcmp(&a[r][0], &b[r][0], 3 * sizeof(btScalar)) != 0) return false;
    return true;
}

}  // namespace

JointConstraint::JointConstraint(btRigidBody& a, btRigidBody& b, const btTransform& frameA,
                                 const btTransform& frameB)
    : btTypedConstraint(kType, a, b),
      frameA_(frameA),
      frameB_(frameB),
      frameARotation_(frameA.getRotation()),
      frameBRotation_(frameB.getRotation()) {}

JointConstraint::JointConstraint(btRigidBody& a, const btTransform& frameA,
                                 const btTransform& frameWorld)
    : btTypedConstraint(kType, a),
      frameA_(frameA),
      frameB_(frameWorld),
      frameARotation_(frameA.getRotation()),
      frameBRotation_(frameWorld.getRotation()) {}

void JointConstraint::setAngularLimits(const btVector3& lower, const btVector3& upper) {
    lower_ = lower;
    upper_ = upper;
    limited_ = false;
    for (int i = 0; i < 3; ++i) limited_ = limited_ || lower_[i] <= upper_[i];
}

JointConstraint::State JointConstraint::angles() const {
    const btTransform& ta = m_rbA.getCenterOfMassTransform();
    const btTransform& tb = m_rbB.getCenterOfMassTransform();
    if (kept(ta, tb)) return kept_;
    return keep(ta, tb, ta.getRotation(), tb.getRotation());
}

JointConstraint::State JointConstraint::angles(const btQuaternion& rotationA,
                                               const btQuaternion& rotationB) const {
    const btTransform& ta = m_rbA.getCenterOfMassTransform();
    const btTransform& tb = m_rbB.getCenterOfMassTransform();
    if (kept(ta, tb)) return kept_;
    return keep(ta, tb, rotationA, rotationB);
}

bool JointConstraint::kept(const btTransform& ta, const btTransform& tb) const {
    return keptValid_ && sameBits(ta.getBasis(), keptA_) && sameBits(tb.getBasis(), keptB_);
}

const JointConstraint::State& JointConstraint::keep(const btTransform& ta, const btTransform& tb,
                                                    const btQuaternion& qa,
                                                    const btQuaternion& qb) const {
    kept_ = anglesFrom(qa, qb);
    keptA_ = ta.getBasis();
    keptB_ = tb.getBasis();
    keptValid_ = true;
    return kept_;
}

JointConstraint::State JointConstraint::anglesFrom(const btQuaternion& qa,
                                                   const btQuaternion& qb) const {
    State st;
    st.self = qa * frameARotation_;
    st.frameB = qb * frameBRotation_;
    st.relative = st.frameB.inverse() * st.self;
    if (!limited_) return st;
    // The angles of the x-y-z order as a six-degree joint reads them: those of M^T, M being
    // the relative rotation's matrix.
    btMatrix3x3 m(st.relative);
    btScalar sy = m[2][0] < -1 ? -1 : (m[2][0] > 1 ? 1 : m[2][0]);
    st.angles =
        btVector3(arcTangent(-m[2][1], m[2][2]), std::asin(sy), arcTangent(-m[1][0], m[0][0]));
    return st;
}

void JointConstraint::axesOf(State& st) const {
    if (st.axesKnown || !limited_) return;
    // This body's x, the connected frame's z and the line between (an angle grows as the
    // connected body turns about its axis against this one).
    btVector3 x = btMatrix3x3(st.self).getColumn(0), z = btMatrix3x3(st.frameB).getColumn(2);
    st.axes[1] = z.cross(x).normalized();
    st.axes[0] = st.axes[1].cross(z).normalized();
    st.axes[2] = x.cross(st.axes[1]).normalized();
    st.axesKnown = true;
}

JointConstraint::State JointConstraint::withAnchors(State st) const {
    st.anchorA = m_rbA.getCenterOfMassTransform() * frameA_.getOrigin();
    st.anchorB = m_rbB.getCenterOfMassTransform() * frameB_.getOrigin();
    return st;
}

JointConstraint::State JointConstraint::state() const {
    State st = withAnchors(angles());
    axesOf(st);
    return st;
}

int JointConstraint::limitSide(int i, btScalar h) {
    if (lower_[i] > upper_[i]) return 0;
    btScalar a = now_.angles[i];
    const btVector3 turn = m_rbB.getAngularVelocity() - m_rbA.getAngularVelocity();
    // Well inside both limits for any axis (the rate along a unit axis is at most the whole
    // turn's): no row, and no need of the axes. The margin covers rounding.
    btScalar reach = turn.length() * h * btScalar(1.001) + btScalar(1e-5);
    if (a - reach > lower_[i] && a + reach < upper_[i]) return 0;
    axesOf(now_);
    btScalar rate = turn.dot(now_.axes[i]);
    if (a <= lower_[i] || a + rate * h < lower_[i]) return 1;
    if (a >= upper_[i] || a + rate * h > upper_[i]) return -1;
    return 0;
}

btScalar JointConstraint::linearX() const {
    btVector3 axis = btMatrix3x3(now_.frameB).getColumn(0);
    return (now_.anchorA - now_.anchorB).dot(axis);
}

int JointConstraint::linearXSide() const {
    if (!linearFree_ || !(linearXLimit_ >= 0)) return 0;
    btScalar d = linearX();
    return d < -linearXLimit_ ? 1 : (d > linearXLimit_ ? -1 : 0);
}

void JointConstraint::getInfo1(btConstraintInfo1* info) {
    now_ = withAnchors(angles());
    // The solver's step is not known here; the world steps at most 20 ms at once.
    const btScalar h = stepGuess_;
    int rows = 0;
    xSide_ = linearXSide();
    rows += linearFree_ ? (xSide_ != 0 ? 1 : 0) : 3;
    for (int i = 0; i < 3; ++i) {
        sides_[i] = limited_ ? limitSide(i, h) : 0;
        rows += sides_[i] != 0 ? 1 : 0;
    }
    for (auto& d : drive_) rows += active(d) ? 1 : 0;
    if (rowsBySolver_) rows = 0;
    info->m_numConstraintRows = rows;
    info->nub = 6 - rows;
}

int JointConstraint::rows(btScalar h, btScalar erp, Row* out) {
    stepGuess_ = h;
    const btScalar k = erp / h;
    const btVector3 zero(0, 0, 0);
    const btVector3 ra = now_.anchorA - m_rbA.getCenterOfMassPosition();
    const btVector3 rb = now_.anchorB - m_rbB.getCenterOfMassPosition();
    int r = 0;
    auto put = [&](int kind, const btVector3& linear, const btVector3& angularA,
                   const btVector3& angularB, btScalar error) -> Row& {
        Row& row = out[r++];
        row = Row{linear, angularA, angularB, error, 0, -SIMD_INFINITY, SIMD_INFINITY, kind};
        return row;
    };
    // Angular limits: the angle's rate is the connected body's turn about the axis against
    // this one's. Past the limit the error is reduced like the anchor's; short of it the
    // approach is kept to what just reaches it.
    for (int i = 0; i < 3; ++i) {
        if (sides_[i] == 0) continue;
        const btVector3& axis = now_.axes[i];
        btScalar limit = sides_[i] > 0 ? lower_[i] : upper_[i];
        btScalar left = limit - now_.angles[i];  // > 0 below the lower limit
        bool past = sides_[i] > 0 ? left >= 0 : left <= 0;
        Row& row = put(kFirstLimitKind + i, zero, -axis, axis, past ? k * left : left / h);
        (sides_[i] > 0 ? row.lower : row.upper) = 0;
    }
    // The anchor: this body's anchor on the connected one's.
    if (!linearFree_) {
        btVector3 gap = now_.anchorB - now_.anchorA;
        for (int i = 0; i < 3; ++i) {
            btVector3 e(0, 0, 0);
            e[i] = 1;
            put(kFirstAnchorKind + i, e, ra.cross(e), -rb.cross(e), k * gap[i]);
        }
    } else if (xSide_ != 0) {
        btVector3 axis = btMatrix3x3(now_.frameB).getColumn(0);
        btScalar limit = xSide_ > 0 ? -linearXLimit_ : linearXLimit_;
        Row& row =
            put(kFreeAnchorKind, axis, ra.cross(axis), -rb.cross(axis), k * (limit - linearX()));
        (xSide_ > 0 ? row.lower : row.upper) = 0;
    }
    // The drive: toward the target, along the target frame's axes (at rest, the joint's).
    bool driven = false;
    for (auto& d : drive_) driven = driven || active(d);
    if (!driven) return r;
    btQuaternion wanted = now_.frameB * target_;
    btQuaternion e = wanted * (now_.frameB * now_.relative).inverse();
    if (e.w() < 0) e = btQuaternion(-e.x(), -e.y(), -e.z(), -e.w());  // the shorter way
    btVector3 v(e.x(), e.y(), e.z());
    btScalar sine = v.length();
    btVector3 err = sine < btScalar(1e-6) ? v * 2 : v * (2 * arcTangent(sine, e.w()) / sine);
    btMatrix3x3 frame(wanted);
    for (int i = 0; i < 3; ++i) {
        const JointDrive& d = drive_[i];
        if (!active(d)) continue;
        btVector3 axis = frame.getColumn(i);
        btScalar spring = d.positionSpring > 0 ? d.positionSpring : 0;
        btScalar damper = d.positionDamper > 0 ? d.positionDamper : 0;
        btScalar soft = h * spring + damper;
        // Implicit spring: the row settles where lambda = h (k (e - h w) - c w), w being
        // the new relative angular velocity along the axis; its compliance is
        // gamma = 1 / (h (h k + c)).
        Row& row = put(kFirstDriveKind + i, zero, axis, -axis, err.dot(axis) * spring / soft);
        row.compliance = 1 / (h * soft);
        btScalar cap = std::isfinite(d.maximumForce) ? d.maximumForce * h : btScalar(FLT_MAX);
        if (cap < 0) cap = 0;
        row.lower = -cap;
        row.upper = cap;
    }
    return r;
}

void JointConstraint::getInfo2(btConstraintInfo2* info) {
    Row made[kMostRows];
    int n = rows(1 / info->fps, info->erp, made);
    for (int r = 0; r < n; ++r) {
        const Row& m = made[r];
        int s = r * info->rowskip;
        for (int j = 0; j < 3; ++j) {
            info->m_J1linearAxis[s + j] = m.linear[j];
            info->m_J1angularAxis[s + j] = m.angularA[j];
            if (info->m_J2linearAxis) info->m_J2linearAxis[s + j] = -m.linear[j];
            if (info->m_J2angularAxis) info->m_J2angularAxis[s + j] = m.angularB[j];
        }
        info->m_constraintError[s] = m.error;
        // DriveSolver folds the compliance into the row's effective mass.
        if (m.compliance > 0) info->cfm[s] = m.compliance;
        info->m_lowerLimit[s] = m.lower;
        info->m_upperLimit[s] = m.upper;
    }
}

}  // namespace rs
