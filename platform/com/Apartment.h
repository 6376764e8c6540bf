#pragma once
// Apartment threading: an object is used only on the thread that created it,
// and a server's module-level data exists once per thread.

#include <algorithm>
#include <mutex>
#include <pthread.h>
#include <thread>
#include <vector>

namespace com {

// Whether each call is checked to reach an object on its own thread: so in
// debug and sanitizer builds of the object model. Asked at run time, so that
// code built apart from it (a server, a test) checks as the model was built.
bool ApartmentsChecked() noexcept;

// Module-level data of a server library, one copy per thread, created on
// first use. Unlike a thread_local with a destructor, it never keeps its
// library loaded: a copy ends with its thread, and all copies end when the
// library is unloaded.
template <class T> class ApartmentLocal {
public:
    ApartmentLocal() { pthread_key_create(&key_, &ThreadEnded); }
    ~ApartmentLocal() {
        pthread_key_delete(key_);
        for (Node* n : nodes_)
            delete n;
    }
    ApartmentLocal(const ApartmentLocal&) = delete;
    ApartmentLocal& operator=(const ApartmentLocal&) = delete;

    T& get() {
        if (auto* n = static_cast<Node*>(pthread_getspecific(key_))) return n->value;
        auto* n = new Node{this, T{}};
        {
            std::lock_guard lock(mutex_);
            nodes_.push_back(n);
        }
        pthread_setspecific(key_, n);
        return n->value;
    }
    T* operator->() { return &get(); }
    T& operator*() { return get(); }

private:
    struct Node {
        ApartmentLocal* owner;
        T value;
    };
    static void ThreadEnded(void* p) {
        auto* n = static_cast<Node*>(p);
        {
            std::lock_guard lock(n->owner->mutex_);
            auto& nodes = n->owner->nodes_;
            nodes.erase(std::find(nodes.begin(), nodes.end(), n));
        }
        delete n;
    }

    pthread_key_t key_;
    std::mutex mutex_;
    std::vector<Node*> nodes_;
};

} // namespace com
