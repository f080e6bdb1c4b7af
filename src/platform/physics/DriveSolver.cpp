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
    jointRuns_.clear();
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
    // A factor of one changes no bit of a product: most bodies turn freely.
    const btVector3 one(1, 1, 1);
    const btVector3 factorA = rbA.getAngularFactor() * a.m_angularFactor;
    const btVector3 factorB = rbB.getAngularFactor() * b.m_angularFactor;
    const bool freeA = factorA == one, freeB = factorB == one;

    JointConstraint::Row made[JointConstraint::kMostRows];
    const int n = joint.rows(info.m_timeStep, info.m_erp, made);
    const int first = int(jointRows_.size());
    jointRows_.resize(first + n);
    for (int r = 0; r < n; ++r) {
        const JointConstraint::Row& m = made[r];
        JointRow& row = jointRows_[first + r];
        row.angularA = m.angularA;
        row.angularB = m.angularB;
        row.turnsOnly = m.linear.isZero();
        row.kind = m.kind;
        const btVector3 iA = inertiaA * m.angularA, iB = inertiaB * m.angularB;
        btScalar jmj = iA.dot(m.angularA) + iB.dot(m.angularB);
        btScalar velocity = m.angularA.dot(angA) + m.angularB.dot(angB);
        if (!row.turnsOnly) {
            const btScalar length2 = m.linear.length2();
            jmj = rbA.getInvMass() * length2 + iA.dot(m.angularA) + rbB.getInvMass() * length2 +
                  iB.dot(m.angularB);
            velocity = m.linear.dot(linA) + m.angularA.dot(angA) - m.linear.dot(linB) +
                       m.angularB.dot(angB);
            row.linear = m.linear;
            row.pushA = a.m_originalBody ? m.linear * a.m_invMass * a.m_linearFactor : none;
            row.pushB = b.m_originalBody ? -m.linear * b.m_invMass * b.m_linearFactor : none;
        }
        // The soft row's compliance folded into its effective mass: with
        // D = 1 / (J M^-1 J^T + gamma) and cfm = gamma D it converges for any stiffness.
        btScalar d = jmj > SIMD_EPSILON ? 1 / (jmj + m.compliance) : 0;
        row.rhs = (m.error - velocity * info.m_damping) * d;
        row.jacDiagInv = d;
        row.changePerImpulse = d > 0 ? 1 / d : 0;
        row.cfm = m.compliance * d;
        row.lower = m.lower;
        row.upper = m.upper;
        row.turnA = a.m_originalBody ? (freeA ? iA : iA * factorA) : none;
        row.turnB = b.m_originalBody ? (freeB ? iB : iB * factorB) : none;
        row.applied = 0;
        if (warmStart_ > 0) {
            btScalar start =
                clampTo(joint.keptImpulseOfKind(m.kind) * warmStart_, row.lower, row.upper);
            if (start != 0) {
                row.applied = start;
                apply(row, idA, idB, start);
            }
        }
    }
    jointRuns_.push_back(JointRun{first, first + n, idA, idB, &joint});
    // Read: what this solve ends at replaces them, and a kind of row the step lacks starts
    // the next from rest.
    joint.clearImpulses();
}

void DriveSolver::apply(const JointRow& row, int bodyA, int bodyB, btScalar impulse) {
    btSolverBody& a = m_tmpSolverBodyPool[bodyA];
    btSolverBody& b = m_tmpSolverBodyPool[bodyB];
    a.m_deltaAngularVelocity += row.turnA * impulse;
    b.m_deltaAngularVelocity += row.turnB * impulse;
    if (!row.turnsOnly) {
        a.m_deltaLinearVelocity += row.pushA * impulse;
        b.m_deltaLinearVelocity += row.pushB * impulse;
    }
}

btScalar DriveSolver::solveJointRows() {
    btScalar residual = 0;
    JointRow* rows = jointRows_.data();
    for (const JointRun& run : jointRuns_) {
        btSolverBody& a = m_tmpSolverBodyPool[run.bodyA];
        btSolverBody& b = m_tmpSolverBodyPool[run.bodyB];
        btVector3 turnA = a.m_deltaAngularVelocity, turnB = b.m_deltaAngularVelocity;
        btVector3 pushA = a.m_deltaLinearVelocity, pushB = b.m_deltaLinearVelocity;
        for (int r = run.first; r < run.end; ++r) {
            JointRow& row = rows[r];
            btScalar velocity = row.angularA.dot(turnA) + row.angularB.dot(turnB);
            if (!row.turnsOnly) velocity += row.linear.dot(pushA - pushB);
            btScalar delta = row.rhs - row.applied * row.cfm - velocity * row.jacDiagInv;
            btScalar sum = clampTo(row.applied + delta, row.lower, row.upper);
            delta = sum - row.applied;
            row.applied = sum;
            turnA += row.turnA * delta;
            turnB += row.turnB * delta;
            if (!row.turnsOnly) {
                pushA += row.pushA * delta;
                pushB += row.pushB * delta;
            }
            // Bullet's measure: the change of the row's velocity error.
            btScalar change = delta * row.changePerImpulse;
            if (change * change > residual) residual = change * change;
        }
        a.m_deltaAngularVelocity = turnA;
        b.m_deltaAngularVelocity = turnB;
        a.m_deltaLinearVelocity = pushA;
        b.m_deltaLinearVelocity = pushB;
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
        for (const JointRun& run : jointRuns_)
            for (int r = run.first; r < run.end; ++r)
                run.joint->keepImpulse(jointRows_[r].kind, jointRows_[r].applied);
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
