// Which behaviour's code runs now: the engine and the routine scheduler mark it around each call into one.
#pragma once

namespace mm {

class Behaviour;

// Marks `b` as running for its lifetime (Behaviour::Running).
class RunningBehaviour {
public:
    explicit RunningBehaviour(Behaviour* b);
    ~RunningBehaviour();
    RunningBehaviour(const RunningBehaviour&) = delete;
    RunningBehaviour& operator=(const RunningBehaviour&) = delete;
    static Behaviour* now();

private:
    Behaviour* previous_;
};

}  // namespace mm
