// Pictures handed from the thread that draws them to the one that encodes them, through a
// few slots of their own: the two work at once, and memory stays the same however long the
// play is.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <vector>

#include "export/video_output.h"

namespace exporting {

class PictureQueue {
public:
    struct Slot {
        std::vector<std::uint8_t> pixels;
        Picture picture;  // on `pixels`
    };

    explicit PictureQueue(int slots);
    // Copies the picture into a free slot (waiting for one) for the encoding side. False once
    // the queue is closed.
    [[nodiscard]] bool push(const Picture& picture);
    // The picture pushed first and not taken yet, waiting for one; nothing once the queue is
    // closed and empty.
    std::unique_ptr<Slot> take();
    // A slot taken and done with, for the next picture.
    void giveBack(std::unique_ptr<Slot> slot);
    // No more pictures: the drawing side is done, or the encoding side stops taking them.
    void close();

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<std::unique_ptr<Slot>> ready_, free_;
    bool closed_ = false;
};

}  // namespace exporting
