// EventOf<Args...> — a list of listeners told what happened (the cash changed, a level was
// announced, a message is asked for); Event is the one without arguments. This is how a lower
// layer tells a higher one something without knowing it: gameplay raises, ui listens.
//
// A listener is tied to its owner's life, as a Ref<T> is: once the owner is destroyed its
// listener never runs again and is dropped at the next raise. A listener without an owner (a
// test's counter) lives until it is removed by the id Add gave it.
//
// Raising allocates nothing, so it may happen in any frame. The listeners live in a deque, whose
// elements stay where they are while others are added, and removing during a raise only marks
// the listener (it is dropped once the outermost raise ends). So a listener may add or remove
// listeners, itself included, while it runs: one added during a raise first hears the next one,
// one removed during a raise is not called after its removal.
#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "platform/Object.h"

namespace eq {

template <class... Args>
class EventOf {
public:
    using Handler = std::function<void(Args...)>;

    // Adds a listener that lives until removed; the id removes it again.
    int Add(Handler handler) { return Push({}, false, std::move(handler)); }
    // Adds a listener that lives while owner does; the id removes it earlier.
    int Add(const Object& owner, Handler handler) {
        return Push(owner.lifeToken(), true, std::move(handler));
    }
    void Remove(int id) {
        for (Listener& l : listeners_)
            if (l.id == id) l.id = 0;
        Compact();
    }
    void Clear() {
        for (Listener& l : listeners_) l.id = 0;
        Compact();
    }
    // The listeners that would hear a raise now.
    size_t size() const {
        size_t n = 0;
        for (const Listener& l : listeners_) n += l.Live() ? 1 : 0;
        return n;
    }
    bool empty() const { return size() == 0; }

    // Runs every listener once, in the order they were added.
    void Invoke(Args... args) const {
        const Raising raising(*this);
        // Those added by a listener during this raise wait for the next one.
        const size_t count = listeners_.size();
        for (size_t i = 0; i < count; ++i) {
            const Listener& l = listeners_[i];
            if (l.Live()) l.handler(args...);
        }
    }
    // The listeners as they are now, as one callback (for a payout that calls them when it ends):
    // one removed since still hears it, one whose owner has gone does not.
    std::function<void(Args...)> Snapshot() const {
        std::vector<Listener> copy;
        copy.reserve(size());
        for (const Listener& l : listeners_)
            if (l.Live()) copy.push_back(l);
        return [copy = std::move(copy)](Args... args) {
            for (const Listener& l : copy)
                if (l.OwnerAlive()) l.handler(args...);
        };
    }

private:
    struct Listener {
        int id = 0;  // 0: removed
        std::weak_ptr<const void> owner;
        bool owned = false;
        Handler handler;

        bool OwnerAlive() const { return !owned || !owner.expired(); }
        bool Live() const { return id != 0 && OwnerAlive(); }
    };
    // Counts the raises under way; the last to end drops the listeners that are gone, even when
    // a listener threw.
    struct Raising {
        explicit Raising(const EventOf& event) : event_(event) { ++event_.raising_; }
        ~Raising() {
            if (--event_.raising_ == 0) event_.Compact();
        }
        Raising(const Raising&) = delete;
        Raising& operator=(const Raising&) = delete;
        const EventOf& event_;
    };

    int Push(std::weak_ptr<const void> owner, bool owned, Handler handler) {
        listeners_.push_back({++lastId_, std::move(owner), owned, std::move(handler)});
        return lastId_;
    }
    // Drops removed listeners and those of destroyed owners, unless a raise is walking them.
    void Compact() const {
        if (raising_ == 0) std::erase_if(listeners_, [](const Listener& l) { return !l.Live(); });
    }

    mutable std::deque<Listener> listeners_;
    mutable int raising_ = 0;
    int lastId_ = 0;
};

using Event = EventOf<>;

}  // namespace eq
