#pragma once
#include <btBulletDynamicsCommon.h>

namespace rs {

// The sequential impulse solver with the soft rows of JointConstraint (its drive) solved as the
// regularised system (J M^-1 J^T + gamma) lambda = error - J v, which converges for any
// stiffness. Optionally it solves the contact and friction rows in a new order each
// iteration (Bullet's own shuffle would reorder the joint rows too, and a shuffled arm
// chain rattles its fist on whatever it touches); the order comes from the solver's own
// sequence, so the same world gives the same steps.
class DriveSolver : public btSequentialImpulseConstraintSolver {
public:
    void setShuffleContacts(bool on) { shuffleContacts_ = on; }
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

private:
    void shuffle(btAlignedObjectArray<int>& order);
    bool shuffleContacts_ = false;
    Counts counts_;
    btScalar residual_ = 0;
    unsigned seed_ = 1;
};

}  // namespace rs
