#include "platform/physics/DriveSolver.hpp"

#include "platform/physics/JointConstraint.hpp"

namespace rs {

void DriveSolver::convertJoints(btTypedConstraint** constraints, int numConstraints,
                                const btContactSolverInfo& info) {
    btSequentialImpulseConstraintSolver::convertJoints(constraints, numConstraints, info);
    // One conversion a solve: the residual the last solve ended at is known by now.
    if (counts_.solves > 0) counts_.lastResidual += residual_;
    ++counts_.solves;
    for (int i = 0; i < m_tmpSolverNonContactConstraintPool.size(); ++i) {
        btSolverConstraint& row = m_tmpSolverNonContactConstraintPool[i];
        auto* owner = static_cast<btTypedConstraint*>(row.m_originalContactPoint);
        if (!owner || owner->getConstraintType() != JointConstraint::kType) continue;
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
    ++counts_.iterations;
    residual_ = btSequentialImpulseConstraintSolver::solveSingleIteration(
        iteration, bodies, numBodies, manifolds, numManifolds, constraints, numConstraints, info,
        draw);
    return residual_;
}

}  // namespace rs
