#pragma once
#include <btBulletDynamicsCommon.h>

#include <vector>

#include "platform/physics/Lanes.hpp"

namespace rs {

class JointConstraint;

// The sequential impulse solver with the rows of JointConstraint made and solved by its own
// code: the soft rows of a joint's drive are solved as the regularised system
// (J M^-1 J^T + gamma) lambda = error - J v, which converges for any stiffness; each row
// starts from a share of the impulse its kind of row ended the last solve at (a fighter's
// joints carry much the same load from step to step); and the rows that only turn the
// bodies (limits, drives: most of them) skip the zero linear half of the work. Bullet's
// generic rows (from rest) can be asked for instead, to compare.
//
// Optionally it solves the contact and friction rows in a new order each iteration
// (Bullet's own shuffle would reorder the joint rows too, and a shuffled arm chain rattles
// its fist on whatever it touches); the order comes from the solver's own sequence, so the
// same world gives the same steps.
class DriveSolver : public btSequentialImpulseConstraintSolver {
public:
    void setShuffleContacts(bool on) { shuffleContacts_ = on; }
    // The share of the last solve's impulse a joint row starts from (0: from rest, as
    // Bullet's own joint rows do).
    void setJointWarmStart(btScalar share) { warmStart_ = share; }
    // The JointConstraint rows made and solved here (the default) or by Bullet's generic
    // code, which starts them from rest: the same sums, so without the warm start the two
    // agree to rounding.
    void setOwnJointRows(bool on) { ownJointRows_ = on; }
    // A locked anchor's three rows solved together, as one point (the exact impulse for
    // that joint alone, each iteration), instead of one row after another.
    void setAnchorBlocks(bool on) { anchorBlocks_ = on; }
    // Solves and iterations so far, and the residual each solve ended at (summed): what
    // the iteration count and the early exit really do.
    struct Counts {
        long long solves = 0, iterations = 0;
        double lastResidual = 0;
    };
    const Counts& counts() const { return counts_; }

protected:
    void convertJoints(btTypedConstraint** constraints, int numConstraints,
                       const btContactSolverInfo& info) override;
    btScalar solveSingleIteration(int iteration, btCollisionObject** bodies, int numBodies,
                                  btPersistentManifold** manifolds, int numManifolds,
                                  btTypedConstraint** constraints, int numConstraints,
                                  const btContactSolverInfo& info, btIDebugDraw* draw) override;
    btScalar solveGroupCacheFriendlyFinish(btCollisionObject** bodies, int numBodies,
                                           const btContactSolverInfo& info) override;

private:
    // One joint row as this solver keeps it: J, what a unit of impulse does to each body's
    // velocities (worked out once a solve, not every iteration), and the row's terms. What
    // every row reads comes first; the linear half only rows that move the anchors read.
    struct JointRow {
        Lanes angularA, angularB;  // J's turning half for each body
        Lanes turnA, turnB;        // each body's turn a unit impulse
        btScalar rhs, cfm, jacDiagInv, lower, upper, applied;
        btScalar changePerImpulse;  // 1 / jacDiagInv (0 for a row with no effect)
        int kind;
        bool turnsOnly;
        Lanes linear;        // J: (linear, angularA) for A, (-linear, angularB) for B
        Lanes pushA, pushB;  // each body's push a unit impulse
    };
    // A locked anchor's three rows (along the world axes) as one: K is J M^-1 J^T of the
    // three, so an iteration's impulse is K^-1 (rhs - J dv), each axis's lane its row's.
    struct AnchorBlock {
        Lanes angularA[3], angularB[3];  // J's turning half of each row
        Lanes turnA[3], turnB[3];        // each body's turn a unit impulse along each axis
        Lanes pushA, pushB;              // each body's push a unit impulse, by axis
        Lanes inverse[3];                // K^-1, by column
        Lanes rhs;                       // the wanted J v less J of the starting velocities
        Lanes applied;
        Lanes diagonal;  // K's, for the residual
    };
    // The rows of one joint, next to each other: all of them move the same two bodies, so
    // an iteration holds the bodies' velocity changes in hand across them. With an anchor
    // block, rows [first, split) come before it and [split, end) after.
    struct JointRun {
        int first, split, end, block, bodyA, bodyB;
        JointConstraint* joint;
    };
    void makeJointRows(JointConstraint& joint, const btContactSolverInfo& info);
    // K and its inverse for a block whose rows are in; false if K cannot be inverted (the
    // rows then go unsolved this step, which only a joint of two fixed bodies has).
    bool finishAnchorBlock(AnchorBlock& block);
    void applyAnchorBlock(const AnchorBlock& block, int bodyA, int bodyB, Lanes impulse);
    void apply(const JointRow& row, int bodyA, int bodyB, btScalar impulse);
    // One iteration over the joint rows; the largest squared change of a row's velocity
    // error when measured (0 otherwise).
    template <bool kMeasured>
    btScalar solveJointRows();
    // The Bullet-made rows of JointConstraint, when asked for.
    void foldCompliance(btSolverConstraint& row);
    void shuffle(btAlignedObjectArray<int>& order);

    std::vector<JointRow> jointRows_;
    std::vector<JointRun> jointRuns_;
    int rowCount_ = 0, blockCount_ = 0;
    std::vector<AnchorBlock> blocks_;
    bool shuffleContacts_ = false;
    bool ownJointRows_ = true;
    bool anchorBlocks_ = false;
    btScalar warmStart_ = 0;
    Counts counts_;
    btScalar residual_ = 0;
    unsigned seed_ = 1;
};

}  // namespace rs
