#pragma once
// The account's play time as analytics sees it: read for every time trace, bumped by the
// play-time loop. The account's save record fills this in; until it is installed, a plain
// counter of this run stands in.
#include <memory>

class IPlayTime {
public:
    virtual ~IPlayTime() = default;
    virtual int GetPlayTime() = 0;
    virtual void AddPlayTime(int seconds) = 0;

    // The installed source; the run's own counter when none is.
    static IPlayTime& Current();
    static void SetCurrent(std::shared_ptr<IPlayTime> source);
};

class RunPlayTime : public IPlayTime {
public:
    int GetPlayTime() override { return seconds; }
    void AddPlayTime(int s) override { seconds += s; }
    int seconds = 0;
};
