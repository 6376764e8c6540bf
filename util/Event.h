#pragma once
// An event of a class: handlers subscribe with Connect and are called
// synchronously, in the order they subscribed, each time the owner raises
// the event.

#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

template <class... Args> class Event {
public:
    using Handler = std::function<void(Args...)>;

    // Returns an id for Disconnect.
    std::size_t Connect(Handler handler) {
        mHandlers.emplace_back(++mLastId, std::move(handler));
        return mLastId;
    }

    void Disconnect(std::size_t id) {
        std::erase_if(mHandlers, [id](const auto& entry) { return entry.first == id; });
    }

    void operator()(Args... args) const {
        // A handler may subscribe or leave while it runs: walk a copy.
        const auto handlers = mHandlers;
        for (const auto& entry : handlers)
            entry.second(args...);
    }

private:
    std::vector<std::pair<std::size_t, Handler>> mHandlers;
    std::size_t mLastId = 0;
};
