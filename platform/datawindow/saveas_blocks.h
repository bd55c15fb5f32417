#pragma once

#include <algorithm>
#include <deque>
#include <functional>
#include <future>
#include <thread>

namespace dw {

// Rows one worker prepares at a time.
constexpr long kRowBlock = 2048;

// Prepares the rows 1..rowCount in blocks on worker threads, a few blocks
// ahead of the caller, and hands each block to take() on the calling thread in
// row order, so that formatting a year of rows runs beside the writing of the
// file. Stops at the first take() that answers false. make() runs on several
// threads at once and may only read what it is given.
template <typename Block>
bool forEachRowBlock(long rowCount, const std::function<Block(long first, long last)> &make,
                     const std::function<bool(Block &)> &take)
{
    const size_t ahead = std::clamp(std::thread::hardware_concurrency(), 2u, 8u);
    // A future of std::async waits for its thread when destroyed, so no worker
    // outlives this call, whichever way it ends.
    std::deque<std::future<Block>> pending;
    long next = 1;
    while (next <= rowCount || !pending.empty()) {
        while (next <= rowCount && pending.size() < ahead) {
            const long last = std::min(rowCount, next + kRowBlock - 1);
            pending.push_back(std::async(std::launch::async, make, next, last));
            next = last + 1;
        }
        Block block = pending.front().get();
        pending.pop_front();
        if (!take(block))
            return false;
    }
    return true;
}

} // namespace dw
