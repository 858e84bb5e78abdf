// Event — a list of callbacks without arguments, like the cash-changed notification: listeners
// add themselves and later remove themselves by the id Add gave them.
#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace eq {

class Event {
public:
    using Handler = std::function<void()>;

    // Adds a listener; the id removes it again.
    int Add(Handler handler) {
        listeners_.emplace_back(++lastId_, std::move(handler));
        return lastId_;
    }
    void Remove(int id) {
        std::erase_if(listeners_, [id](const auto& l) { return l.first == id; });
    }
    void Clear() { listeners_.clear(); }
    bool empty() const { return listeners_.empty(); }
    size_t size() const { return listeners_.size(); }

    // Runs every listener once, over a copy, so a listener may add or remove listeners.
    void Invoke() const {
        const auto copy = listeners_;
        for (const auto& l : copy) l.second();
    }
    // The listeners as they are now, as one callback (for a payout that calls them when it ends).
    Handler Snapshot() const {
        return [copy = listeners_] {
            for (const auto& l : copy) l.second();
        };
    }

private:
    std::vector<std::pair<int, Handler>> listeners_;
    int lastId_ = 0;
};

}  // namespace eq
