#include "platform/physics/DriveSolver.hpp"

#include "platform/physics/JointConstraint.hpp"

namespace rs {

namespace {

JointConstraint* jointOf(btTypedConstraint* c) {
    return c && c->getConstraintType() == JointConstraint::kType ? static_cast<JointConstraint*>(c)
                                                                 : nullptr;
}

btScalar clampTo(btScalar v, btScalar lower, btScalar upper) {
    return v < lower ? lower : (v > upper ? upper : v);
}

}  // namespace

void DriveSolver::convertJoints(btTypedConstraint** constraints, int numConstraints,
                                const btContactSolverInfo& info) {
    for (int i = 0; i < numConstraints; ++i)
        if (JointConstraint* joint = jointOf(constraints[i])) joint->setRowsBySolver(ownJointRows_);
    // Bullet's rows for the other constraints (and for the joints when asked for).
    btSequentialImpulseConstraintSolver::convertJoints(constraints, numConstraints, info);
    // One conversion a solve: the residual the last solve ended at is known by now.
    if (counts_.solves > 0) counts_.lastResidual += residual_;
    ++counts_.solves;
    jointRows_.clear();
    if (ownJointRows_) {
        for (int i = 0; i < numConstraints; ++i) {
            JointConstraint* joint = jointOf(constraints[i]);
            if (joint && joint->isEnabled()) makeJointRows(*joint, info);
        }
        return;
    }
    // Bullet's rows of the joints, from rest, for comparison: only the drive's compliance is
    // folded into them.
    for (int i = 0; i < m_tmpSolverNonContactConstraintPool.size(); ++i) {
        btSolverConstraint& row = m_tmpSolverNonContactConstraintPool[i];
        if (jointOf(static_cast<btTypedConstraint*>(row.m_originalContactPoint)))
            foldCompliance(row);
    }
}

void DriveSolver::makeJointRows(JointConstraint& joint, const btContactSolverInfo& info) {
    btRigidBody& rbA = joint.getRigidBodyA();
    btRigidBody& rbB = joint.getRigidBodyB();
    const int idA = getOrInitSolverBody(rbA, info.m_timeStep);
    const int idB = getOrInitSolverBody(rbB, info.m_timeStep);
    const btSolverBody& a = m_tmpSolverBodyPool[idA];
    const btSolverBody& b = m_tmpSolverBodyPool[idB];
    // The velocities the solve starts from: the bodies' own and what this step's forces
    // add (the world's fixed body has neither).
    const btVector3 none(0, 0, 0);
    const btVector3 linA =
        a.m_originalBody ? rbA.getLinearVelocity() + a.m_externalForceImpulse : none;
    const btVector3 angA =
        a.m_originalBody ? rbA.getAngularVelocity() + a.m_externalTorqueImpulse : none;
    const btVector3 linB =
        b.m_originalBody ? rbB.getLinearVelocity() + b.m_externalForceImpulse : none;
    const btVector3 angB =
        b.m_originalBody ? rbB.getAngularVelocity() + b.m_externalTorqueImpulse : none;
    const btMatrix3x3& inertiaA = rbA.getInvInertiaTensorWorld();
    const btMatrix3x3& inertiaB = rbB.getInvInertiaTensorWorld();

    JointConstraint::Row made[JointConstraint::kMostRows];
    const int n = joint.rows(info.m_timeStep, info.m_erp, made);
    for (int r = 0; r < n; ++r) {
        const JointConstraint::Row& m = made[r];
        JointRow row;
        row.linear = m.linear;
        row.angularA = m.angularA;
        row.angularB = m.angularB;
        row.turnsOnly = m.linear.isZero();
        row.bodyA = idA;
        row.bodyB = idB;
        row.kind = m.kind;
        row.joint = &joint;
        const btVector3 iA = inertiaA * m.angularA, iB = inertiaB * m.angularB;
        btScalar jmj = rbA.getInvMass() * m.linear.length2() + iA.dot(m.angularA) +
                       rbB.getInvMass() * m.linear.length2() + iB.dot(m.angularB);
        // The soft row's compliance folded into its effective mass: with
        // D = 1 / (J M^-1 J^T + gamma) and cfm = gamma D it converges for any stiffness.
        btScalar d = jmj > SIMD_EPSILON ? 1 / (jmj + m.compliance) : 0;
        btScalar velocity =
            m.linear.dot(linA) + m.angularA.dot(angA) - m.linear.dot(linB) + m.angularB.dot(angB);
        row.rhs = (m.error - velocity * info.m_damping) * d;
        row.jacDiagInv = d;
        row.cfm = m.compliance * d;
        row.lower = m.lower;
        row.upper = m.upper;
        row.pushA = a.m_originalBody ? m.linear * a.m_invMass * a.m_linearFactor : none;
        row.turnA = a.m_originalBody ? iA * rbA.getAngularFactor() * a.m_angularFactor : none;
        row.pushB = b.m_originalBody ? -m.linear * b.m_invMass * b.m_linearFactor : none;
        row.turnB = b.m_originalBody ? iB * rbB.getAngularFactor() * b.m_angularFactor : none;
        row.applied = 0;
        if (warmStart_ > 0) {
            btScalar start =
                clampTo(joint.keptImpulseOfKind(m.kind) * warmStart_, row.lower, row.upper);
            if (start != 0) {
                row.applied = start;
                apply(row, start);
            }
        }
        jointRows_.push_back(row);
    }
    // Read: what this solve ends at replaces them, and a kind of row the step lacks starts
    // the next from rest.
    joint.clearImpulses();
}

void DriveSolver::apply(const JointRow& row, btScalar impulse) {
    btSolverBody& a = m_tmpSolverBodyPool[row.bodyA];
    btSolverBody& b = m_tmpSolverBodyPool[row.bodyB];
    a.m_deltaAngularVelocity += row.turnA * impulse;
    b.m_deltaAngularVelocity += row.turnB * impulse;
    if (!row.turnsOnly) {
        a.m_deltaLinearVelocity += row.pushA * impulse;
        b.m_deltaLinearVelocity += row.pushB * impulse;
    }
}

btScalar DriveSolver::solveJointRows() {
    btScalar residual = 0;
    for (JointRow& row : jointRows_) {
        const btSolverBody& a = m_tmpSolverBodyPool[row.bodyA];
        const btSolverBody& b = m_tmpSolverBodyPool[row.bodyB];
        btScalar velocity =
            row.angularA.dot(a.m_deltaAngularVelocity) + row.angularB.dot(b.m_deltaAngularVelocity);
        if (!row.turnsOnly)
            velocity += row.linear.dot(a.m_deltaLinearVelocity - b.m_deltaLinearVelocity);
        btScalar delta = row.rhs - row.applied * row.cfm - velocity * row.jacDiagInv;
        btScalar sum = clampTo(row.applied + delta, row.lower, row.upper);
        delta = sum - row.applied;
        row.applied = sum;
        apply(row, delta);
        // Bullet's measure: the change of the row's velocity error.
        if (row.jacDiagInv > 0) {
            btScalar change = delta / row.jacDiagInv;
            if (change * change > residual) residual = change * change;
        }
    }
    return residual;
}

void DriveSolver::foldCompliance(btSolverConstraint& row) {
    btScalar gamma = row.m_cfm;
    if (!(gamma > 0) || !(row.m_jacDiagABInv > 0)) return;
    // Bullet solves delta = rhs - cfm lambda - D J dv with D = 1 / (J M^-1 J^T);
    // with D' = 1 / (J M^-1 J^T + gamma) and cfm = gamma D' it is the regularised row.
    btScalar jmj = 1 / row.m_jacDiagABInv;
    btScalar d = 1 / (jmj + gamma);
    row.m_rhs *= d / row.m_jacDiagABInv;
    row.m_jacDiagABInv = d;
    row.m_cfm = gamma * d;
}

btScalar DriveSolver::solveGroupCacheFriendlyFinish(btCollisionObject** bodies, int numBodies,
                                                    const btContactSolverInfo& info) {
    // Kept before the base class empties its pools.
    if (warmStart_ > 0)
        for (const JointRow& row : jointRows_) row.joint->keepImpulse(row.kind, row.applied);
    return btSequentialImpulseConstraintSolver::solveGroupCacheFriendlyFinish(bodies, numBodies,
                                                                              info);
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
    ++counts_.iterations;
    // The joint rows first, as Bullet's loop solves its own joint rows before the contacts.
    btScalar joints = solveJointRows();
    residual_ = btSequentialImpulseConstraintSolver::solveSingleIteration(
        iteration, bodies, numBodies, manifolds, numManifolds, constraints, numConstraints, info,
        draw);
    if (joints > residual_) residual_ = joints;
    return residual_;
}

}  // namespace rs
