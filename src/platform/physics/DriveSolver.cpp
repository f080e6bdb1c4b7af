/*
 * Solves joint constraints inside Bullet's sequential impulse solver, using rows it builds itself.
 * For a solve, convertJoints turns the joints into runs of rows and applies their starting
 * impulses, solveSingleIteration sweeps those runs before handing over to Bullet's contact rows,
 * and the finish step gives the final impulses back to the joints. The two solvers meet in the
 * delta velocities of the solver body pool: both read and add to them, so joints and contacts feel
 * each other within an iteration. Row and block storage is reused between solves, so a slot may
 * hold old values until it is written.
 */
#include "platform/physics/DriveSolver.hpp"

#include <cmath>

#include "platform/physics/JointConstraint.hpp"

namespace rs {

namespace {

// The type tag is what makes the static_cast valid, so kType has to be a value that no other
// constraint class handed to this solver reports. A null pointer gives null.
JointConstraint* jointOf(btTypedConstraint* c) {
    return c && c->getConstraintType() == JointConstraint::kType ? static_cast<JointConstraint*>(c)
                                                                 : nullptr;
}

// Expects lower <= upper.
btScalar clampTo(btScalar v, btScalar lower, btScalar upper) {
    return v < lower ? lower : (v > upper ? upper : v);
}

}  // namespace

void DriveSolver::convertJoints(btTypedConstraint** constraints, int numConstraints,
                                const btContactSolverInfo& info) {
    // This has to come before the base call: that call runs getInfo1, which reports zero rows once
    // the flag is set, so Bullet makes none for these joints and they are not solved twice.
    for (int i = 0; i < numConstraints; ++i)
        if (JointConstraint* joint = jointOf(constraints[i])) joint->setRowsBySolver(ownJointRows_);
    // Bullet's rows for the other constraints (and for the joints when asked for).
    btSequentialImpulseConstraintSolver::convertJoints(constraints, numConstraints, info);
    // One conversion a solve: the residual the last solve ended at is known by now.
    if (counts_.solves > 0) counts_.lastResidual += residual_;
    // The residual added above belongs to the previous solve, so lastResidual runs one solve
    // behind solves, and the first solve adds nothing.
    ++counts_.solves;
    rowCount_ = blockCount_ = 0;
    jointRuns_.clear();
    if (ownJointRows_) {
        for (int i = 0; i < numConstraints; ++i) {
            JointConstraint* joint = jointOf(constraints[i]);
            // A disabled joint is passed over because rows() works from the angles, anchors and
            // limit sides that getInfo1 stored, and Bullet calls getInfo1 for enabled constraints
            // only.
            if (joint && joint->isEnabled()) makeJointRows(*joint, info);
        }
        return;
    }
    // Bullet's rows of the joints, from rest, for comparison: only the drive's compliance is
    // folded into them.
    for (int i = 0; i < m_tmpSolverNonContactConstraintPool.size(); ++i) {
        btSolverConstraint& row = m_tmpSolverNonContactConstraintPool[i];
        // For a joint row, Bullet stores the constraint itself in m_originalContactPoint, which is
        // how a row is traced back to its joint here.
        if (jointOf(static_cast<btTypedConstraint*>(row.m_originalContactPoint)))
            foldCompliance(row);
    }
}

// Turns one joint into a JointRun. It depends on getInfo1 having run in this step, and it adds the
// starting impulses to the delta velocities as it goes, so a later joint's first iteration already
// sees them.
void DriveSolver::makeJointRows(JointConstraint& joint, const btContactSolverInfo& info) {
    btRigidBody& rbA = joint.getRigidBodyA();
    btRigidBody& rbB = joint.getRigidBodyB();
    const int idA = getOrInitSolverBody(rbA, info.m_timeStep);
    const int idB = getOrInitSolverBody(rbB, info.m_timeStep);
    // The references are taken only once both ids are known, since getOrInitSolverBody may append
    // to the pool and move its storage.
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
    // Both factors count, as in Bullet's generic rows, where one goes into the angular component
    // and the other is used when the impulse is applied.
    const btVector3 factorA = rbA.getAngularFactor() * a.m_angularFactor;
    const btVector3 factorB = rbB.getAngularFactor() * b.m_angularFactor;

    JointConstraint::Row made[JointConstraint::kMostRows];
    // At most nine rows come back, in a fixed order: limits, then anchor, then drives. The split
    // around an anchor block relies on that order.
    const int n = joint.rows(info.m_timeStep, info.m_erp, made);
    // The rows and blocks stay allocated from solve to solve; only their counts start over.
    const int first = rowCount_;
    // Room for all n rows, though anchor rows that go into a block leave their places unused.
    if (int(jointRows_.size()) < first + n) jointRows_.resize(first + n);
    // Grown before the reference to the block is taken below, because a resize can move the
    // blocks.
    if (int(blocks_.size()) <= blockCount_) blocks_.resize(blockCount_ + 1);
    // The inverse inertia in world space is symmetric: its rows are its columns.
    const Lanes inA[3] = {lanesOf(inertiaA[0]), lanesOf(inertiaA[1]), lanesOf(inertiaA[2])};
    const Lanes inB[3] = {lanesOf(inertiaB[0]), lanesOf(inertiaB[1]), lanesOf(inertiaB[2])};
    const Lanes angularVelocityA = lanesOf(angA), angularVelocityB = lanesOf(angB);
    const Lanes turnFactorA = lanesOf(a.m_originalBody ? factorA : none);
    const Lanes turnFactorB = lanesOf(b.m_originalBody ? factorB : none);
    const Lanes massA = lanesOf(a.m_originalBody ? a.m_invMass * a.m_linearFactor : none);
    const Lanes massB = lanesOf(b.m_originalBody ? b.m_invMass * b.m_linearFactor : none);
    AnchorBlock& block = blocks_[blockCount_];
    int anchorAxes = 0, split = -1, count = 0;
    for (int r = 0; r < n; ++r) {
        const JointConstraint::Row& m = made[r];
        const Lanes jA = lanesOf(m.angularA), jB = lanesOf(m.angularB);
        const Lanes iA = inA[0] * jA[0] + inA[1] * jA[1] + inA[2] * jA[2];
        const Lanes iB = inB[0] * jB[0] + inB[1] * jB[1] + inB[2] * jB[2];
        // J v at the velocities the solve starts from. Starting impulses are not in it; they sit
        // in the delta velocities, which the iterations subtract themselves.
        btScalar velocity = sum3(jA * angularVelocityA + jB * angularVelocityB);
        const bool turnsOnly = m.linear.isZero();
        if (!turnsOnly) velocity += m.linear.dot(linA - linB);
        const btScalar start = warmStart_ > 0 ? joint.keptImpulseOfKind(m.kind) * warmStart_ : 0;
        const int axis = m.kind - JointConstraint::kFirstAnchorKind;
        if (anchorBlocks_ && axis >= 0 && axis < 3) {
            // A locked anchor's row along a world axis: into the block (its bounds are open).
            if (split < 0) split = first + count;
            block.angularA[axis] = jA;
            block.angularB[axis] = jB;
            block.turnA[axis] = iA * turnFactorA;
            block.turnB[axis] = iB * turnFactorB;
            // Kept as a velocity, not scaled by an effective mass as a scalar row's rhs is,
            // because K^-1 does that scaling in each iteration.
            block.rhs[axis] = m.error - velocity * info.m_damping;
            block.applied[axis] = start;
            ++anchorAxes;
            continue;
        }
        JointRow& row = jointRows_[first + count++];
        row.angularA = jA;
        row.angularB = jB;
        row.turnsOnly = turnsOnly;
        row.kind = m.kind;
        btScalar jmj = sum3(iA * jA + iB * jB);
        if (!turnsOnly) {
            jmj += (rbA.getInvMass() + rbB.getInvMass()) * m.linear.length2();
            const Lanes linear = lanesOf(m.linear);
            row.linear = linear;
            row.pushA = linear * massA;
            row.pushB = -linear * massB;
        }
        // The soft row's compliance folded into its effective mass: with
        // D = 1 / (J M^-1 J^T + gamma) and cfm = gamma D it converges for any stiffness.
        btScalar d = jmj > SIMD_EPSILON ? 1 / (jmj + m.compliance) : 0;
        // With J M^-1 J^T = 2 and compliance 0.5, d is 0.4 and cfm 0.2. A velocity error of 1
        // gives rhs 0.4. From rest, the first iteration applies 0.4, which changes the row's
        // velocity by 0.8; the next delta is 0.4 - 0.4 * 0.2 - 0.8 * 0.4 = 0, so the row has
        // settled at 1 / 2.5.
        row.rhs = (m.error - velocity * info.m_damping) * d;
        row.jacDiagInv = d;
        // A row that can move neither body has d = 0, which makes its rhs and cfm zero too, so the
        // iterations leave it alone.
        row.changePerImpulse = d > 0 ? 1 / d : 0;
        row.cfm = m.compliance * d;
        row.lower = m.lower;
        row.upper = m.upper;
        row.turnA = iA * turnFactorA;
        row.turnB = iB * turnFactorB;
        row.applied = 0;
        // The kept impulse may not suit this step's bounds. Both sides of a limit share one kind:
        // an upper limit that ended at -3 would start a lower limit, whose lower bound is 0, with
        // a pull, so it is clamped to 0.
        const btScalar clamped = clampTo(start, row.lower, row.upper);
        if (clamped != 0) {
            row.applied = clamped;
            apply(row, idA, idB, clamped);
        }
    }
    rowCount_ = first + count;
    // Without a block, split equals end: the first solveRows call then covers the whole run and
    // the second one nothing.
    JointRun run{first, first + count, first + count, -1, idA, idB, &joint};
    if (anchorAxes == 3) {
        // The fourth lane has no row, and the reused slot could bring an old value into the sums.
        block.rhs[3] = block.applied[3] = 0;
        block.pushA = massA;
        block.pushB = -massB;
        // On failure the run keeps block = -1 and blockCount_ stays put, so the next joint takes
        // over this slot. The starting impulse waits until here so that a rejected block applies
        // nothing.
        if (finishAnchorBlock(block)) {
            run.split = split;
            run.block = blockCount_++;
            applyAnchorBlock(block, idA, idB, block.applied);
        }
    }
    jointRuns_.push_back(run);
    // Read: what this solve ends at replaces them, and a kind of row the step lacks starts
    // the next from rest.
    joint.clearImpulses();
}

bool DriveSolver::finishAnchorBlock(AnchorBlock& block) {
    btMatrix3x3 k;
    // Entry i, j is the velocity along axis i that a unit impulse along axis j causes. The world
    // axes are perpendicular, so the masses add to the diagonal only; pushB is negative, so
    // inverse masses 1 and 0.5 give 1 + 0.5.
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            k[i][j] =
                sum3(block.angularA[i] * block.turnA[j] + block.angularB[i] * block.turnB[j]) +
                (i == j ? block.pushA[i] - block.pushB[i] : 0);
    const btScalar det = k.determinant();
    // Written as a negated comparison so that a determinant that is not a number is turned down as
    // well.
    if (!(std::fabs(det) > btScalar(1e-12))) return false;
    const btMatrix3x3 inverse = k.inverse();
    // Stored by column so that K^-1 times a vector is three scaled lanes added up.
    for (int i = 0; i < 3; ++i) block.inverse[i] = lanesOf(inverse.getColumn(i));
    block.diagonal = Lanes{k[0][0], k[1][1], k[2][2], 0};
    return true;
}

// The lanes of impulse are the impulses along world x, y and z, so the linear change is a plain
// lane by lane product, while each body's turn sums the three axes.
void DriveSolver::applyAnchorBlock(const AnchorBlock& block, int bodyA, int bodyB, Lanes impulse) {
    btSolverBody& a = m_tmpSolverBodyPool[bodyA];
    btSolverBody& b = m_tmpSolverBodyPool[bodyB];
    Lanes spinA =
        block.turnA[0] * impulse[0] + block.turnA[1] * impulse[1] + block.turnA[2] * impulse[2];
    Lanes spinB =
        block.turnB[0] * impulse[0] + block.turnB[1] * impulse[1] + block.turnB[2] * impulse[2];
    storeLanes(a.m_deltaAngularVelocity, loadLanes(a.m_deltaAngularVelocity) + spinA);
    storeLanes(b.m_deltaAngularVelocity, loadLanes(b.m_deltaAngularVelocity) + spinB);
    storeLanes(a.m_deltaLinearVelocity, loadLanes(a.m_deltaLinearVelocity) + impulse * block.pushA);
    storeLanes(b.m_deltaLinearVelocity, loadLanes(b.m_deltaLinearVelocity) + impulse * block.pushB);
}

void DriveSolver::apply(const JointRow& row, int bodyA, int bodyB, btScalar impulse) {
    btSolverBody& a = m_tmpSolverBodyPool[bodyA];
    btSolverBody& b = m_tmpSolverBodyPool[bodyB];
    const Lanes share = splat(impulse);
    storeLanes(a.m_deltaAngularVelocity, loadLanes(a.m_deltaAngularVelocity) + row.turnA * share);
    storeLanes(b.m_deltaAngularVelocity, loadLanes(b.m_deltaAngularVelocity) + row.turnB * share);
    // For a row that only turns, the linear and push lanes were not written in this solve, so they
    // must not be read.
    if (!row.turnsOnly) {
        storeLanes(a.m_deltaLinearVelocity, loadLanes(a.m_deltaLinearVelocity) + row.pushA * share);
        storeLanes(b.m_deltaLinearVelocity, loadLanes(b.m_deltaLinearVelocity) + row.pushB * share);
    }
}

// One Gauss-Seidel sweep: each row sees the velocity changes of the rows before it. Measuring is a
// template parameter, so the unmeasured sweep carries no residual work in its inner loop.
template <bool kMeasured>
btScalar DriveSolver::solveJointRows() {
    btScalar residual = 0;
    JointRow* rows = jointRows_.data();
    for (const JointRun& run : jointRuns_) {
        btSolverBody& a = m_tmpSolverBodyPool[run.bodyA];
        btSolverBody& b = m_tmpSolverBodyPool[run.bodyB];
        Lanes spinA = loadLanes(a.m_deltaAngularVelocity);
        Lanes spinB = loadLanes(b.m_deltaAngularVelocity);
        Lanes moveA = loadLanes(a.m_deltaLinearVelocity);
        Lanes moveB = loadLanes(b.m_deltaLinearVelocity);
        // Captures the velocity changes by reference, so the limits, the block and the drives work
        // on the same running values.
        auto solveRows = [&](int from, int to) {
            for (int r = from; r < to; ++r) {
                JointRow& row = rows[r];
                // A row that only turns the bodies turns them about one axis, in opposite
                // senses (its J for B is minus its J for A).
                Lanes rate = row.turnsOnly ? row.angularA * (spinA - spinB)
                                           : row.angularA * spinA + row.angularB * spinB +
                                                 row.linear * (moveA - moveB);
                btScalar velocity = sum3(rate);
                btScalar delta = row.rhs - row.applied * row.cfm - velocity * row.jacDiagInv;
                // The total is clamped, not the change, so a row can take back what it gave
                // earlier. With lower = 0, applied = 2 and delta = -3, the sum becomes 0 and the
                // delta really applied is -2.
                btScalar sum = clampTo(row.applied + delta, row.lower, row.upper);
                delta = sum - row.applied;
                row.applied = sum;
                const Lanes share = splat(delta);
                spinA += row.turnA * share;
                spinB += row.turnB * share;
                if (!row.turnsOnly) {
                    moveA += row.pushA * share;
                    moveB += row.pushB * share;
                }
                // Bullet's measure: the change of the row's velocity error.
                if (kMeasured) {
                    btScalar change = delta * row.changePerImpulse;
                    if (change * change > residual) residual = change * change;
                }
            }
        };
        solveRows(run.first, run.split);
        if (run.block >= 0) {
            AnchorBlock& k = blocks_[run.block];
            Lanes rate = Lanes{sum3(k.angularA[0] * spinA + k.angularB[0] * spinB),
                               sum3(k.angularA[1] * spinA + k.angularB[1] * spinB),
                               sum3(k.angularA[2] * spinA + k.angularB[2] * spinB), 0} +
                         (moveA - moveB);
            // Anchor rows have no compliance and open bounds, so there is no cfm term and no clamp
            // here.
            const Lanes left = k.rhs - rate;
            const Lanes delta =
                k.inverse[0] * left[0] + k.inverse[1] * left[1] + k.inverse[2] * left[2];
            k.applied += delta;
            spinA += k.turnA[0] * delta[0] + k.turnA[1] * delta[1] + k.turnA[2] * delta[2];
            spinB += k.turnB[0] * delta[0] + k.turnB[1] * delta[1] + k.turnB[2] * delta[2];
            moveA += delta * k.pushA;
            moveB += delta * k.pushB;
            if (kMeasured) {
                const Lanes change = delta * k.diagonal;
                for (int i = 0; i < 3; ++i)
                    if (change[i] * change[i] > residual) residual = change[i] * change[i];
            }
        }
        solveRows(run.split, run.end);
        // Written back before the next run, which may share a body with this one, as neighbouring
        // joints of a chain do.
        storeLanes(a.m_deltaAngularVelocity, spinA);
        storeLanes(b.m_deltaAngularVelocity, spinB);
        storeLanes(a.m_deltaLinearVelocity, moveA);
        storeLanes(b.m_deltaLinearVelocity, moveB);
    }
    return residual;
}

// To be run once per row: it reads m_cfm as the raw compliance getInfo2 wrote and leaves the
// scaled value there, which a second pass would take for a compliance. With D = 0.5 and gamma =
// 0.5, d is 0.4, rhs is scaled by 0.8 and cfm becomes 0.2.
void DriveSolver::foldCompliance(btSolverConstraint& row) {
    btScalar gamma = row.m_cfm;
    if (!(gamma > 0) || !(row.m_jacDiagABInv > 0)) return;
    // Bullet solves delta = rhs - cfm lambda - D J dv with D = 1 / (J M^-1 J^T);
    // with D' = 1 / (J M^-1 J^T + gamma) and cfm = gamma D' it is the regularised row.
    btScalar jmj = 1 / row.m_jacDiagABInv;
    btScalar d = 1 / (jmj + gamma);
    // Needs the old m_jacDiagABInv, so it comes before the next line replaces it.
    row.m_rhs *= d / row.m_jacDiagABInv;
    row.m_jacDiagABInv = d;
    row.m_cfm = gamma * d;
}

btScalar DriveSolver::solveGroupCacheFriendlyFinish(btCollisionObject** bodies, int numBodies,
                                                    const btContactSolverInfo& info) {
    // Kept before the base class empties its pools.
    if (warmStart_ > 0)
        for (const JointRun& run : jointRuns_) {
            for (int r = run.first; r < run.end; ++r)
                run.joint->keepImpulse(jointRows_[r].kind, jointRows_[r].applied);
            // A block's impulses are kept under the same kinds its rows would have, so the next
            // solve can start from them with or without blocks.
            if (run.block < 0) continue;
            for (int i = 0; i < 3; ++i)
                run.joint->keepImpulse(JointConstraint::kFirstAnchorKind + i,
                                       blocks_[run.block].applied[i]);
        }
    return btSequentialImpulseConstraintSolver::solveGroupCacheFriendlyFinish(bodies, numBodies,
                                                                              info);
}

// A Fisher-Yates shuffle from the end: four entries draw among 4, 3 and then 2 places. The seed
// carries on between calls, so each order depends on the draws before it.
void DriveSolver::shuffle(btAlignedObjectArray<int>& order) {
    for (int j = order.size() - 1; j > 0; --j) {
        seed_ = seed_ * 1664525u + 1013904223u;  // a plain LCG: the same order every run
        // The low bits of such a generator repeat after short periods, so they are shifted out
        // before the remainder is taken.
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
        // Only the index arrays are permuted; the rows stay in place, so a friction row's link to
        // its contact row still holds.
        shuffle(m_orderTmpConstraintPool);
        shuffle(m_orderFrictionConstraintPool);
    }
    ++counts_.iterations;
    // The joint rows first, as Bullet's loop solves its own joint rows before the contacts.
    // Their residual is measured where it is read: for an early exit, and at the last
    // iteration (the counts); otherwise it stands in as more than any threshold.
    const bool measured =
        info.m_leastSquaresResidualThreshold > 0 || iteration + 1 >= info.m_numIterations;
    btScalar joints = measured ? solveJointRows<true>() : solveJointRows<false>();
    // Bullet's loop stops once the residual is at or below the threshold. With a threshold of 0,
    // an unmeasured 0 would pass that test and could end the solve early.
    if (!measured) joints = SIMD_INFINITY;
    residual_ = btSequentialImpulseConstraintSolver::solveSingleIteration(
        iteration, bodies, numBodies, manifolds, numManifolds, constraints, numConstraints, info,
        draw);
    // The larger of the two, so an early exit needs both joints and contacts to have settled. The
    // next convertJoints adds the value to the counts.
    if (joints > residual_) residual_ = joints;
    return residual_;
}

}  // namespace rs
