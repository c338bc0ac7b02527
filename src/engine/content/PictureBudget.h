#pragma once
// The pixels that the pictures of one table may take together: each picture takes its share
// by its header before it is decoded, and one that no longer fits is refused with its reason
// (the element is then built without it, as without a missing picture). The budget starts
// afresh when the table's resources are unloaded. Main thread only.
#include <cstdint>
#include <string>

namespace cv {

class PictureBudget {
public:
    // Sixteen pictures of 2,048 x 2,048, or eight of the largest a host is asked for: with
    // their copies in the renderer about a gigabyte.
    static constexpr int64_t TablePixels = int64_t{128} << 20;

    static PictureBudget& Instance();
    explicit PictureBudget(int64_t limit = TablePixels) : _limit(limit) {}

    // Takes `pixels` for a picture; false, with `why` set, when they do not fit what is left.
    bool Take(int64_t pixels, std::string* why = nullptr);
    // Gives back what a picture took when it was not used after all.
    void Give(int64_t pixels);
    void Reset() { _taken = 0; }
    // Tests that fill the budget with small pictures set a small one.
    void SetLimit(int64_t limit) { _limit = limit; }
    int64_t Taken() const { return _taken; }
    int64_t Limit() const { return _limit; }

private:
    int64_t _limit;
    int64_t _taken = 0;
};

}  // namespace cv
