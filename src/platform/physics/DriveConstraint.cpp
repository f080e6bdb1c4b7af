#include "platform/physics/DriveConstraint.hpp"

#include <cfloat>
#include <cmath>

namespace rs {

DriveConstraint::DriveConstraint(btRigidBody& a, btRigidBody& b, const btQuaternion& frameA,
                                 const btQuaternion& frameB)
    : btTypedConstraint(kType, a, b), frameA_(frameA), frameB_(frameB) {}

DriveConstraint::DriveConstraint(btRigidBody& a, const btQuaternion& frameA,
                                 const btQuaternion& frameWorld)
    : btTypedConstraint(kType, a), frameA_(frameA), frameB_(frameWorld) {}

bool DriveConstraint::active(const JointDrive& d) {
    return d.positionSpring > 0 || d.positionDamper > 0;
}

btVector3 DriveConstraint::error() const {
    btQuaternion qA = m_rbA.getCenterOfMassTransform().getRotation();
    btQuaternion qB = m_rbB.getCenterOfMassTransform().getRotation();
    btQuaternion wanted = qB * frameB_ * target_ * frameA_.inverse();
    btQuaternion e = wanted * qA.inverse();
    // The shorter way round.
    if (e.w() < 0) e = btQuaternion(-e.x(), -e.y(), -e.z(), -e.w());
    btVector3 v(e.x(), e.y(), e.z());
    btScalar s = v.length();
    if (s < btScalar(1e-6)) return v * 2;
    return v * (2 * std::atan2(s, e.w()) / s);
}

void DriveConstraint::getInfo1(btConstraintInfo1* info) {
    int rows = 0;
    for (auto& d : drive_) rows += active(d) ? 1 : 0;
    info->m_numConstraintRows = rows;
    info->nub = 6 - rows;
}

void DriveConstraint::getInfo2(btConstraintInfo2* info) {
    const btScalar h = 1 / info->fps;
    const btVector3 err = error();
    // Rows run along the target frame's axes: at rest they are the body's joint axes.
    btQuaternion qB = m_rbB.getCenterOfMassTransform().getRotation();
    btMatrix3x3 frame(qB * frameB_ * target_);
    int row = 0;
    for (int i = 0; i < 3; ++i) {
        const JointDrive& d = drive_[i];
        if (!active(d)) continue;
        btVector3 axis = frame.getColumn(i);
        btScalar k = d.positionSpring > 0 ? d.positionSpring : 0;
        btScalar c = d.positionDamper > 0 ? d.positionDamper : 0;
        btScalar soft = h * k + c;
        int s = row * info->rowskip;
        for (int j = 0; j < 3; ++j) {
            info->m_J1angularAxis[s + j] = axis[j];
            if (info->m_J2angularAxis) info->m_J2angularAxis[s + j] = -axis[j];
        }
        // Implicit spring: the row settles where lambda = h (k (e - h w) - c w), w being
        // the new relative angular velocity along the axis.
        info->m_constraintError[s] = err.dot(axis) * k / soft;
        // The compliance gamma = 1 / (h (h k + c)); DriveSolver folds it into the row.
        info->cfm[s] = 1 / (h * soft);
        btScalar cap = std::isfinite(d.maximumForce) ? d.maximumForce * h : btScalar(FLT_MAX);
        if (cap < 0) cap = 0;
        info->m_lowerLimit[s] = -cap;
        info->m_upperLimit[s] = cap;
        ++row;
    }
}

void DriveSolver::convertJoints(btTypedConstraint** constraints, int numConstraints,
                                const btContactSolverInfo& info) {
    btSequentialImpulseConstraintSolver::convertJoints(constraints, numConstraints, info);
    for (int i = 0; i < m_tmpSolverNonContactConstraintPool.size(); ++i) {
        btSolverConstraint& row = m_tmpSolverNonContactConstraintPool[i];
        auto* owner = static_cast<btTypedConstraint*>(row.m_originalContactPoint);
        if (!owner || owner->getConstraintType() != DriveConstraint::kType) continue;
        btScalar gamma = row.m_cfm;
        if (!(gamma > 0) || !(row.m_jacDiagABInv > 0)) continue;
        // Bullet solves delta = rhs - cfm lambda - D J dv with D = 1 / (J M^-1 J^T);
        // with D' = 1 / (J M^-1 J^T + gamma) and cfm = gamma D' it is the regularised row.
        btScalar jmj = 1 / row.m_jacDiagABInv;
        btScalar d = 1 / (jmj + gamma);
        row.m_rhs *= d / row.m_jacDiagABInv;
        row.m_jacDiagABInv = d;
        row.m_cfm = gamma * d;
    }
}

void DriveSolver::shuffle(btAlignedObjectArray<int>& order) {
    for (int j = order.size() - 1; j > 0; --j) {
        seed_ = seed_ * 1664525u + 1013904223u;  // a plain LCG: the same order every run
        int k = int((seed_ >> 8) % unsigned(j + 1));
        int t = order[j];
        order[j] = order[k];
        order[k] = t;
    }
}

btScalar DriveSolver::solveSingleIteration(int iteration, btCollisionObject** bodies, int numBodies,
                                           btPersistentManifold** manifolds, int numManifolds,
                                           btTypedConstraint** constraints, int numConstraints,
                                           const btContactSolverInfo& info, btIDebugDraw* draw) {
    if (shuffleContacts_) {
        shuffle(m_orderTmpConstraintPool);
        shuffle(m_orderFrictionConstraintPool);
    }
    return btSequentialImpulseConstraintSolver::solveSingleIteration(
        iteration, bodies, numBodies, manifolds, numManifolds, constraints, numConstraints, info,
        draw);
}

}  // namespace rs
