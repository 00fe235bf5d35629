/*
 * Runs the frame loop and owns what lives in it: scenes, services, routines, posted work and the
 * lists of components. step() advances the clocks and calls the passes in a fixed order, with
 * queued destruction near the end. Passes walk their lists by index, so a component that leaves
 * becomes a null gap, and runDestroy() packs the lists later. Callbacks may change nearly
 * everything, which is why batches are swapped out first and version counters tell when cached
 * checks are stale. post() takes a lock, so other threads can hand work to the loop.
 */
#include "engine/Engine.h"

#include <cxxabi.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <iterator>
#include <stdexcept>

#include "engine/Log.h"

namespace engine {

namespace {
// Live engines, newest last; the newest is the current one.
struct EngineStack {
    std::mutex mutex;
    std::vector<Engine*> live;
};
EngineStack& engines() {
    static EngineStack s;
    return s;
}
void pushEngine(Engine* e, std::atomic<Engine*>& current) {
    auto& s = engines();
    std::lock_guard lock(s.mutex);
    s.live.push_back(e);
    current.store(e);
}
void popEngine(Engine* e, std::atomic<Engine*>& current) {
    auto& s = engines();
    std::lock_guard lock(s.mutex);
    // Erases the engine wherever it stands, so engines may end in another order than they began;
    // the newest one left becomes current, or null when none is.
    s.live.erase(std::remove(s.live.begin(), s.live.end(), e), s.live.end());
    current.store(s.live.empty() ? nullptr : s.live.back());
}
}  // namespace

Engine::Engine(EngineConfig config) : config_(std::move(config)) {
    if (config_.manualClocks) wallClock_ = std::make_shared<ManualWallClock>();
    else wallClock_ = std::make_shared<SystemWallClock>();
    // This scene is kept outside scenes_, so a Single load, which empties scenes_, leaves its
    // objects alone.
    persistent_ = std::make_unique<Scene>("DontDestroyOnLoad");
    // Comes last, so that the engine is published with its clock and persistent scene already in
    // place.
    pushEngine(this, current_);
}

// Tears down from users to providers: workers, posted work, scene objects, routines, task frames
// and then services. Objects can therefore still reach services in their callbacks, and the engine
// leaves the stack at the very end.
Engine::~Engine() {
    shuttingDown_ = true;
    current_.store(this);  // what its objects and services look up while they go is this engine's
    // Joined before the queue is cleared, because a job that is still running may post more work.
    joinWorkers();
    {
        std::lock_guard lock(postMutex_);
        posted_.clear();
    }
    while (!scenes_.empty()) unloadScene(scenes_.back().get());
    while (persistent_->rootCount() > 0) destroyNow(persistent_->root(persistent_->rootCount() - 1));
    for (auto& s : routines_)
        if (s->root && !s->done()) { s->root.destroy(); s->set(RoutineState::kDone); }
    routines_.clear();
    // The walk uses a copy and checks membership again, so a frame that leaves the set while
    // another is destroyed is not destroyed twice.
    auto frames = taskFrames_;
    for (void* f : frames)
        if (taskFrames_.count(f)) std::coroutine_handle<>::from_address(f).destroy();
    taskFrames_.clear();
    destroyServices();
    popEngine(this, current_);
}

void* Engine::findService(const std::type_info& type) const {
    auto it = serviceIndex_.find(std::type_index(type));
    return it == serviceIndex_.end() ? nullptr : it->second;
}

void Engine::addService(const std::type_info& type, OwnedService service) {
    // Read before the move below empties the owner.
    void* object = service.get();
    services_.push_back({std::type_index(type), std::move(service)});
    serviceIndex_[std::type_index(type)] = object;
    if (!serviceCache_.find(&type)) serviceCache_.insert(&type, nullptr, object);
}

void Engine::refuseService(const std::type_info& type) const {
    std::string text = std::string("Engine service ") + type.name() + " asked for after the services began to close";
    logError(text);
    throw std::logic_error(text);
}

// Newest first; a service's destructor still finds itself and every service made before it.
void Engine::destroyServices() {
    servicesClosing_ = true;
    // The cache holds raw pointers, so it is emptied before the objects behind them go.
    serviceCache_.clear();
    while (!services_.empty()) {
        services_.back().object.reset();
        serviceIndex_.erase(services_.back().type);
        services_.pop_back();
    }
}

void Engine::setSingleton(const std::type_info& type, Component* instance) {
    // A later registration replaces the earlier one, and a null instance leaves an empty slot
    // behind.
    if (Component** slot = singletons_.find(&type)) *slot = instance;
    else singletons_.insert(&type, nullptr, instance);
}

void Engine::reportMissingSingleton(const std::type_info& type, const char* feature) {
    // Logged once per type, so a second feature that misses the same type adds no line.
    if (!missingReported_.insert(type).second) return;
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    const std::string name = status == 0 && demangled ? demangled : type.name();
    std::free(demangled);
    logError("Missing service " + name + ", required by " + feature + "; it does nothing without it");
}

void Engine::noEngine() { throw std::logic_error("no engine is running"); }

void Engine::reportException(const Component* c, const char* what, const char* message) {
    std::string text = std::string("Exception in ") + (c ? c->typeName() : std::string("engine")) + "." + what;
    if (message) text += std::string(": ") + message;
    logError(text);
}

void Engine::step(double realDt) {
    if (realDt < 0) realDt = 0;
    clocks_.frameCount++;
    clocks_.unscaledDeltaTime = realDt;
    clocks_.realTime += realDt;
    // With timeScale 0 the game delta is 0 while realTime still runs, so waits on real time end
    // even during a pause.
    clocks_.deltaTime = realDt * clocks_.timeScale;

    // The order is part of the contract: time moves after the fixed steps and before update(),
    // scene operations finish before the routines that may wait for them, and lateUpdate() sees
    // the results of routines and tweens. Queued destruction follows the end-of-frame routines.
    runPosted();
    runInput();
    runFixed();
    clocks_.time += clocks_.deltaTime;
    runUpdate();
    runSceneOps();
    runRoutines(false);
    runHooks(FramePhase::Navigation);
    runHooks(FramePhase::Tweens);
    runLateUpdate();
    runRoutines(true);
    runDestroy();
    runHooks(FramePhase::EndOfFrame);
}

void Engine::runPosted() {
    // Work posted before this frame began is seen here: a thread posts before it tells that it ended.
    if (!postedWaiting_.load(std::memory_order_acquire)) return;
    std::vector<std::function<void()>> batch;
    {
        // The lock covers just the swap, so posted functions run without it and may post again;
        // what they post runs in the next frame. The flag is cleared under the same lock, so no
        // post falls between the two.
        std::lock_guard lock(postMutex_);
        batch.swap(posted_);
        postedWaiting_.store(false, std::memory_order_relaxed);
    }
    for (auto& fn : batch) guard(nullptr, "posted continuation", fn);
}

void Engine::runInput() {
    if (input_.empty()) return;
    std::vector<std::function<void()>> batch;
    // Input injected by one of these functions lands in the emptied queue and waits for the next
    // frame.
    batch.swap(input_);
    for (auto& fn : batch) guard(nullptr, "input", fn);
}

void Engine::runFixed() {
    fixedAccumulator_ += clocks_.deltaTime;
    // The small tolerance lets a sum such as 0.01 + 0.01 count as a full 0.02 step despite
    // rounding.
    if (fixedAccumulator_ + 1e-9 < clocks_.fixedDeltaTime) return;
    // Caps the catching up after a long frame; the excess time is dropped. The inner max keeps
    // room for one step when a step is longer than the cap.
    fixedAccumulator_ = std::min(fixedAccumulator_, std::max(kMaxFixedTimePerFrame, clocks_.fixedDeltaTime));
    runStart();  // start() comes before a component's first fixedUpdate
    double baseTime = clocks_.time;
    double frameDelta = clocks_.deltaTime;
    double fixedTime = 0;
    // During the steps the clocks show fixed time, so code called from fixedUpdate() reads the
    // step length as deltaTime.
    clocks_.deltaTime = clocks_.fixedDeltaTime;
    while (fixedAccumulator_ + 1e-9 >= clocks_.fixedDeltaTime) {
        fixedAccumulator_ -= clocks_.fixedDeltaTime;
        fixedTime += clocks_.fixedDeltaTime;
        clocks_.time = baseTime + fixedTime;
        runPhase(ComponentPhase::FixedUpdate, "fixedUpdate", phases_[2].size(), [](Component* c) { c->fixedUpdate(); });
    }
    // Restored because step() still adds the whole frame delta to the time, and update() expects
    // the frame's own delta.
    clocks_.time = baseTime;
    clocks_.deltaTime = frameDelta;
}

void Engine::startPass() {
    // In creation order, each component once; those made by a start() wait for the next pass.
    const uint64_t bound = nextOrder_;
    const uint64_t version = startStateVersion_;
    uint64_t visited = 0;
    // Entries before this index have been visited. Finding the place by creation order rather than
    // trusting the index keeps the pass right when a start() inserts or erases entries.
    size_t at = 0;  // the first waiting component made after the last one visited
    for (;;) {
        // A start() may add or remove waiting components: then the place is looked for again.
        const bool placed = at <= startPending_.size() && (at == 0 || startPending_[at - 1]->order_ <= visited) &&
                            (at == startPending_.size() || startPending_[at]->order_ > visited);
        if (!placed)
            at = static_cast<size_t>(
                std::upper_bound(startPending_.begin(), startPending_.end(), visited,
                                 [](uint64_t order, const Component* c) { return order < c->order_; }) -
                startPending_.begin());
        if (at == startPending_.size() || startPending_[at]->order_ >= bound) {
            // The scan is recorded as complete just when no component woke or was enabled during
            // it; otherwise one that was already passed over could be missed.
            if (version == startStateVersion_) startScanVersion_ = version;
            return;
        }
        Component* c = startPending_[at];
        visited = c->order_;
        // A disabled or inactive component stays on the list, so that a later pass can start it.
        if (!c->awoken_ || c->started_ || !c->isActiveAndEnabled()) {
            ++at;
            continue;
        }
        runStateChanged();
        // After the erase, the same index points at the next waiting component, so it is not
        // advanced here.
        startPending_.erase(startPending_.begin() + static_cast<std::ptrdiff_t>(at));
        c->startPending_ = false;
        // All bookkeeping is finished before start() runs, so a start() that destroys or disables
        // its own component meets a consistent state and cannot be called twice.
        c->started_ = true;
        joinPhases(c);
        guard(c, "start", [c] { c->start(); });
    }
}

// The phase's components listed before the call (count), in creation order; those that leave the
// list or are destroyed meanwhile are null and skipped.
// While the run state holds, only the components that ran in the last pass are called, and without
// a look: what the run check reads has not changed since they passed it.
template <class Call>
void Engine::runPhase(ComponentPhase phase, const char* what, size_t count, Call call) {
    const auto p = static_cast<size_t>(phase);
    const auto& list = phases_[p];
    PhaseRunCache& cache = phaseRuns_[p];
    // Checks one entry by index and calls it. The entry is read at call time, so a component that
    // left during the pass is seen as null.
    auto runs = [&](size_t i) {
        Component* c = list[i];
        if (!c || !c->started_ || !c->isActiveAndEnabled()) return false;
        guard(c, what, [c, &call] { call(c); });
        return true;
    };
    const uint64_t version = runStateVersion_;
    // The count is compared too, since the kept indexes describe a list of that length.
    if (cache.valid && cache.version == version && cache.count == count) {
        // Neither list moves during the pass: components join the lists only in the start pass, and
        // only this pass writes its cache. A kept component lives while the run state holds.
        for (const PhaseRun* run = cache.runs.data(), *end = run + cache.runs.size(); run != end; ++run) {
            Component* c = run->component;
            guard(c, what, [c, &call] { call(c); });
            if (runStateVersion_ == version) continue;
            // The state moved: the rest are checked one by one.
            cache.valid = false;
            // Continues behind the component whose call moved the state, so no component is called
            // twice in one pass.
            for (size_t j = run->index + 1; j < count; ++j) runs(j);
            return;
        }
        return;
    }
    cache.runs.clear();
    for (size_t i = 0; i < count; ++i) {
        // Read before the call, because the call may turn the list entry into null.
        Component* c = list[i];
        if (runs(i)) cache.runs.push_back({c, i});
    }
    // A call that changed the run state leaves the record unusable, and the next pass checks each
    // entry again. The first pass over a component without its own update() does this, since the
    // base version leaves the list.
    cache.valid = runStateVersion_ == version;
    cache.version = version;
    cache.count = count;
}

void Engine::runUpdate() {
    runStart();  // those it starts join the list, as the others it lists were started before
    runPhase(ComponentPhase::Update, "update", phases_[0].size(), [](Component* c) { c->update(); });
}

void Engine::runLateUpdate() {
    runPhase(ComponentPhase::LateUpdate, "lateUpdate", phases_[1].size(), [](Component* c) { c->lateUpdate(); });
}

void Engine::runHooks(FramePhase phase) {
    // Hooks added meanwhile wait for the next frame; removed ones are skipped.
    hooks_[static_cast<size_t>(phase)].emitGuarded([this](auto& call) { guard(nullptr, "frame hook", call); });
}

Connection Engine::addFrameHook(FramePhase phase, std::function<void()> fn) {
    return hooks_[static_cast<size_t>(phase)].connect(std::move(fn));
}

// ---- components and objects ----

void Engine::registerComponent(Component* c) {
    // Order numbers grow and are never reused, so sorting by them gives creation order even after
    // components have gone.
    c->order_ = nextOrder_++;
    c->slot_ = components_.size();
    components_.push_back(c);
    for (auto& slot : c->phaseSlot_) slot = kNotListed;  // listed once started
    // Must be taken while the object is complete. During destruction typeid names a base class,
    // and mayBe() compares the two to notice that.
    c->type_ = &typeid(*c);
    runStateChanged();
    componentChanged(*c, true);
    hierarchyChanged();
}

void Engine::unregisterComponent(Component* c) {
    runStateChanged();
    if (c->slot_ < components_.size() && components_[c->slot_] == c) {
        // Left as a gap rather than erased, because applicationPause() and applicationQuit() may
        // be walking the list by index. The lowest gap is remembered as the place where packing
        // starts.
        components_[c->slot_] = nullptr;
        firstFreeSlot_ = std::min(firstFreeSlot_, c->slot_);
    }
    for (size_t p = 0; p < std::size(phases_); ++p) leavePhase(c, static_cast<ComponentPhase>(p));
    if (c->startPending_) {
        // The list is sorted by creation order, so a binary search finds the entry.
        auto it = std::lower_bound(startPending_.begin(), startPending_.end(), c->order_,
                                   [](const Component* x, uint64_t order) { return x->order_ < order; });
        if (it != startPending_.end() && *it == c) startPending_.erase(it);
        c->startPending_ = false;
    }
    deferred_.erase(std::remove(deferred_.begin(), deferred_.end(), c), deferred_.end());
    // This runs from the component's destructor, so its routines must be cancelled now, before
    // their owner pointer dangles.
    stopRoutines(c);
    // Passes false because the derived part is already destroyed and a cast would give a wrong
    // answer.
    componentChanged(*c, false);
    hierarchyChanged();
}

void Engine::leavePhase(Component* c, ComponentPhase phase) {
    const auto p = static_cast<size_t>(phase);
    auto& list = phases_[p];
    // The slot is trusted only if the list really holds this component there, which makes a second
    // call harmless.
    if (c->phaseSlot_[p] < list.size() && list[c->phaseSlot_[p]] == c) {
        list[c->phaseSlot_[p]] = nullptr;
        phasesDirty_ = true;
        runStateChanged();
    }
}

// A started component joins each phase's list at its place in creation order (between passes: only
// the start pass calls this).
void Engine::joinPhases(Component* c) {
    runStateChanged();
    for (size_t p = 0; p < std::size(phases_); ++p) {
        auto& list = phases_[p];
        // Searches from the end, passing gaps and later components. With orders 3, 5, 9 and a new
        // 7, it stops at index 2, inserts there and renumbers the slots from 2 on.
        size_t at = list.size();
        while (at > 0 && (!list[at - 1] || list[at - 1]->order_ > c->order_)) --at;
        list.insert(list.begin() + static_cast<std::ptrdiff_t>(at), c);
        for (size_t k = at; k < list.size(); ++k)
            if (list[k]) list[k]->phaseSlot_[p] = k;
    }
}

void Engine::compactPhases() {
    if (!phasesDirty_) return;
    phasesDirty_ = false;
    // Packing shifts indexes, and the cached passes store indexes, so they must be made stale.
    runStateChanged();
    for (size_t p = 0; p < std::size(phases_); ++p) {
        auto& list = phases_[p];
        size_t kept = 0;
        // Packs in place: kept never runs ahead of the entry being read, so no unread entry is
        // overwritten, and creation order survives.
        for (auto* c : list)
            if (c) {
                c->phaseSlot_[p] = kept;
                list[kept++] = c;
            }
        list.resize(kept);
    }
}

void Engine::awaken(Component* c) {
    // Set before awake() is called, so that code run from inside it, such as a nested flush, does
    // not wake the component again.
    c->awoken_ = true;
    runStateChanged();
    startStateChanged();
    if (!c->started_ && !c->startPending_) {
        c->startPending_ = true;
        // Inserted by creation order, which startPass() relies on for its binary search.
        auto it = std::upper_bound(startPending_.begin(), startPending_.end(), c->order_,
                                   [](uint64_t order, const Component* x) { return order < x->order_; });
        startPending_.insert(it, c);
    }
    guard(c, "awake", [c] { c->awake(); });
}

Engine::TypeSearch& Engine::typeSearch(const std::type_info& type, bool (*matches)(Component&)) const {
    if (const size_t* known = typeSearchIndex_.find(&type)) return typeSearches_[*known];
    // The same type may come with another record (from another library): matched by name.
    size_t index = 0;
    while (index < typeSearches_.size() && *typeSearches_[index].type != type) ++index;
    if (index == typeSearches_.size()) typeSearches_.push_back({&type, matches, true, {}});
    // Also stores the index under this record's address, so that the next lookup with it skips the
    // comparison of types.
    typeSearchIndex_.insert(&type, nullptr, index);
    return typeSearches_[index];
}

bool Engine::isA(Component& c, const TypeSearch& search, bool alive) const {
    const std::type_info* own = c.type_ ? c.type_ : &typeid(c);
    if (const bool* known = isA_.find(own, search.type)) return *known;
    // The component can no longer be cast and its type is not known yet, so the answer is a
    // cautious yes. It is not cached, as it may be wrong.
    if (!alive) return true;
    return isA_.insert(own, search.type, search.matches(c));
}

bool Engine::castsTo(Component& c, const std::type_info& type, bool (*casts)(Component&)) {
    // The answer depends on the type and not on the instance, so one cast serves all components of
    // the same type.
    if (const bool* known = isA_.find(c.type_, &type)) return *known;
    return isA_.insert(c.type_, &type, casts(c));
}

void Engine::componentChanged(Component& c, bool alive) {
    // Marks the stored searches this component could belong to. One that is already dirty needs no
    // check, as it cannot become dirtier.
    for (auto& s : typeSearches_)
        if (!s.dirty && isA(c, s, alive)) s.dirty = true;
}

void Engine::subtreeMoved(const GameObject& g) {
    hierarchyChanged();
    if (typeSearches_.empty()) return;
    // Moving a branch can change what a search finds, or its order, so the searches that match its
    // components are marked, down through the children.
    for (auto& c : g.components()) componentChanged(*c, true);
    for (size_t k = 0; k < g.childCount(); ++k) subtreeMoved(g.child(k));
}

void Engine::componentAttached(Component* c) {
    if (deferDepth_ > 0) {
        // An object is being built: waking waits until the outermost DeferAwake ends, so awake()
        // can find components added after its own.
        deferred_.push_back(c);
        return;
    }
    if (!c->gameObject().activeInHierarchy()) return;
    awaken(c);
    // Everything is tested again, because awake() may have disabled, destroyed or deactivated the
    // component, or already caused its onEnable().
    if (c->enabled_ && !c->isDestroyed() && c->gameObject().activeInHierarchy() && !c->enableCalled_) {
        c->enableCalled_ = true;
        guard(c, "onEnable", [c] { c->onEnable(); });
    }
}

Engine::DeferAwake::~DeferAwake() {
    // Nested builders share one count: an object instantiated inside a scene builder wakes when
    // the scene builder ends, not before.
    if (--e_.deferDepth_ == 0) e_.flushDeferred();
}

// Wakes a batch in two passes, so that awake() has run for the whole batch before the first
// onEnable(). The outer loop takes up components that were deferred meanwhile.
void Engine::flushDeferred() {
    while (!deferred_.empty()) {
        auto batch = std::move(deferred_);
        deferred_.clear();
        std::vector<std::shared_ptr<bool>> alive;
        // The batch no longer lives in deferred_, so unregisterComponent() cannot remove an entry
        // from it. The tokens tell which components a callback has destroyed before their pointers
        // are used.
        for (auto* c : batch) alive.push_back(c->aliveToken());
        for (size_t i = 0; i < batch.size(); ++i) {
            Component* c = batch[i];
            if (!*alive[i] || c->isDestroyed() || c->awoken_ || !c->gameObject().activeInHierarchy()) continue;
            awaken(c);
        }
        for (size_t i = 0; i < batch.size(); ++i) {
            Component* c = batch[i];
            if (!*alive[i] || c->isDestroyed() || !c->awoken_ || c->enableCalled_ || !c->isActiveAndEnabled()) continue;
            c->enableCalled_ = true;
            guard(c, "onEnable", [c] { c->onEnable(); });
        }
    }
}

GameObject& Engine::createObject(std::string name) {
    // Objects need a scene to own them, so one named "Untitled" is made when none is active.
    if (!activeScene_) {
        hierarchyChanged();
        scenes_.push_back(std::make_unique<Scene>("Untitled"));
        activeScene_ = scenes_.back().get();
    }
    return activeScene_->createObject(std::move(name));
}

void Engine::registerPrefab(const std::string& name, std::function<void(GameObject&)> build) {
    prefabs_[name] = std::move(build);
}

GameObject& Engine::instantiate(const std::string& prefab, GameObject* parent) {
    auto it = prefabs_.find(prefab);
    if (it == prefabs_.end()) throw std::invalid_argument("unknown template: " + prefab);
    GameObject& g = parent ? parent->createChild(prefab) : createObject(prefab);
    // Its destructor wakes the new components when this function returns, after the builder has
    // filled the object. The caller therefore receives an object that is already awake, unless an
    // outer builder is still running.
    DeferAwake guardAwake(*this);
    it->second(g);
    return g;
}

void Engine::destroy(GameObject& object, double delaySeconds) {
    if (object.isDestroyed()) return;
    if (delaySeconds > 0) {
        // A weak reference is kept, since the object may be gone earlier by other means. The time
        // is put slightly early so that rounding does not cost another frame.
        delayedDestroys_.push_back({Weak<GameObject>(object), clocks_.time + delaySeconds - 1e-9});
        return;
    }
    // Marked at once but freed later in runDestroy(), so references held by code running now stay
    // usable. The mark also stops a second call from queueing it again.
    object.markDestroyed();
    pendingDestroy_.push_back({object.aliveToken(), &object, true});
}

void Engine::destroy(Component& component) {
    if (component.isDestroyed()) return;
    // Routines stop at the request rather than at the removal, so none resumes for this component
    // in between.
    stopRoutines(&component);
    component.destroyRequested_ = true;
    runStateChanged();
    pendingDestroy_.push_back({component.aliveToken(), &component, false});
}

// Moves the whole tree, because scenes own root objects: a child passed in takes its root and
// siblings along.
void Engine::dontDestroyOnLoad(GameObject& object) {
    GameObject* root = &object;
    while (root->parent()) root = root->parent();
    if (root->scene() == persistent_.get() || !root->scene()) return;
    auto owned = root->scene()->detachRoot(root);
    if (owned) persistent_->adoptRoot(std::move(owned));
}

// Finds active objects by plain name or by path. Scenes are searched in load order with the
// persistent one last, so a match in an ordinary scene wins.
GameObject* Engine::find(std::string_view name) const {
    if (auto slash = name.find('/'); slash != std::string_view::npos) {
        // "Root/child/grandchild": a root by name, then the path below it.
        auto rootName = name.substr(0, slash);
        for (auto* s : loadedScenes())
            for (size_t i = 0; i < s->rootCount(); ++i) {
                GameObject& r = s->root(i);
                if (r.name() != rootName || !r.activeInHierarchy() || r.isDestroyed()) continue;
                GameObject* g = r.find(name.substr(slash + 1));
                if (g && g->activeInHierarchy()) return g;
            }
        return nullptr;
    }
    for (auto* s : loadedScenes()) {
        for (size_t i = 0; i < s->rootCount(); ++i) {
            GameObject& r = s->root(i);
            if (!r.activeInHierarchy() || r.isDestroyed()) continue;
            if (r.name() == name) return &r;
            std::vector<GameObject*> stack{&r};
            while (!stack.empty()) {
                GameObject* g = stack.back();
                stack.pop_back();
                for (size_t k = 0; k < g->childCount(); ++k) {
                    GameObject& ch = g->child(k);
                    // activeSelf() is enough here, because the walk enters a branch only through
                    // active parents.
                    if (!ch.activeSelf() || ch.isDestroyed()) continue;
                    if (ch.name() == name) return &ch;
                    stack.push_back(&ch);
                }
            }
        }
    }
    return nullptr;
}

std::vector<GameObject*> Engine::findWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    std::function<void(GameObject&)> visit = [&](GameObject& g) {
        // An inactive or destroyed object hides its whole branch.
        if (!g.activeSelf() || g.isDestroyed()) return;
        if (g.tag() == tag) out.push_back(&g);
        for (size_t k = 0; k < g.childCount(); ++k) visit(g.child(k));
    };
    for (auto* s : loadedScenes())
        for (size_t i = 0; i < s->rootCount(); ++i) visit(s->root(i));
    return out;
}

// Destroys a branch at once, in three steps: onDisable() throughout, then onDestroy() throughout,
// then the memory. Callbacks can thus still reach the other objects of the branch.
void Engine::destroyNow(GameObject& object) {
    object.markDestroyed();
    std::vector<GameObject*> order;
    std::function<void(GameObject&)> collect = [&](GameObject& g) {
        order.push_back(&g);
        for (size_t k = 0; k < g.childCount(); ++k) collect(g.child(k));
    };
    collect(object);
    // By index: a callback may add components to an object that is going away.
    for (auto* g : order)
        for (size_t i = 0; i < g->components_.size(); ++i) {
            Component* c = g->components_[i].get();
            if (c->enableCalled_) {
                // Cleared first, so that a callback that disables the component does not bring a
                // second onDisable().
                c->enableCalled_ = false;
                guard(c, "onDisable", [c] { c->onDisable(); });
            }
        }
    for (auto* g : order)
        for (size_t i = 0; i < g->components_.size(); ++i) {
            Component* c = g->components_[i].get();
            // A component that never woke gets no onDestroy(), since it had no awake() to undo.
            if (c->awoken_) guard(c, "onDestroy", [c] { c->onDestroy(); });
        }
    std::unique_ptr<GameObject> owned;
    // The parent or the scene owns the object; taking that ownership over lets the reset below
    // free the branch.
    if (object.parent()) owned = object.parent()->detachChild(&object);
    else if (object.scene()) owned = object.scene()->detachRoot(&object);
    owned.reset();
}

void Engine::runDestroy() {
    for (auto it = delayedDestroys_.begin(); it != delayedDestroys_.end();) {
        if (!it->object.exists()) { it = delayedDestroys_.erase(it); continue; }
        if (clocks_.time >= it->until) {
            GameObject* g = it->object.get();
            it = delayedDestroys_.erase(it);
            // Queues the object in pendingDestroy_, which the loop below handles in the same
            // frame.
            if (g) destroy(*g);
        } else {
            ++it;
        }
    }
    // Callbacks may request more destruction, and each round takes what the last one queued. After
    // 16 rounds the rest waits for the next frame, so objects that keep destroying new ones cannot
    // hang the loop.
    for (int round = 0; round < 16 && !pendingDestroy_.empty(); ++round) {
        auto batch = std::move(pendingDestroy_);
        pendingDestroy_.clear();
        for (auto& p : batch) {
            // An entry may have gone already, for example a child whose parent came earlier in the
            // batch.
            if (!*p.alive) continue;
            if (p.isObject) {
                destroyNow(*static_cast<GameObject*>(p.object));
            } else {
                auto* c = static_cast<Component*>(p.object);
                if (c->enableCalled_) {
                    c->enableCalled_ = false;
                    guard(c, "onDisable", [c] { c->onDisable(); });
                }
                if (c->awoken_) guard(c, "onDestroy", [c] { c->onDestroy(); });
                auto& list = c->gameObject().components_;
                // Looked up after the callbacks, which may have changed the list. Erasing the
                // owner runs the destructor, which unregisters the component.
                auto found = std::find_if(list.begin(), list.end(), [c](auto& u) { return u.get() == c; });
                if (found != list.end()) list.erase(found);
            }
        }
    }
    // Packs the component list once no pass walks it. With A, gap, B, gap, C the work starts at
    // index 1, and B and C get slots 1 and 2.
    if (firstFreeSlot_ < components_.size()) {
        // The slots before the first freed one keep their places.
        size_t kept = firstFreeSlot_;
        for (size_t i = firstFreeSlot_; i < components_.size(); ++i)
            if (Component* c = components_[i]) {
                c->slot_ = kept;
                components_[kept++] = c;
            }
        components_.resize(kept);
        firstFreeSlot_ = kNoFreeSlot;
    }
    compactPhases();
}

// ---- scenes ----

void Engine::registerScene(const std::string& name, SceneBuilder builder) { sceneBuilders_[name] = std::move(builder); }

std::shared_ptr<AsyncOperation> Engine::loadSceneAsync(const std::string& name, LoadSceneMode mode) {
    auto op = std::make_shared<AsyncOperation>();
    op->sceneName = name;
    if (!sceneBuilders_.count(name)) {
        // An unknown name returns an operation that is already done and failed, so a caller
        // waiting on isDone does not wait forever.
        op->failed = true;
        op->isDone = true;
        op->error = "Scene '" + name + "' couldn't be loaded because it is not registered";
        logError(op->error);
        return op;
    }
    sceneOps_.push_back({op, mode, false, 0});
    return op;
}

std::shared_ptr<AsyncOperation> Engine::unloadSceneAsync(const std::string& name) {
    auto op = std::make_shared<AsyncOperation>();
    op->sceneName = name;
    if (!sceneByName(name)) {
        op->failed = true;
        op->isDone = true;
        op->error = "Scene '" + name + "' is not loaded";
        logError(op->error);
        return op;
    }
    sceneOps_.push_back({op, LoadSceneMode::Additive, true, 0});
    return op;
}

void Engine::runSceneOps() {
    if (sceneOps_.empty()) return;
    // Taken out first, so that an operation begun by a callback waits for the next frame.
    auto ops = std::move(sceneOps_);
    sceneOps_.clear();
    for (auto& o : ops) {
        o.frames++;
        bool finished = false;
        if (o.unload) {
            // A scene that has gone since the request is no error: the operation simply finishes.
            if (Scene* s = sceneByName(o.op->sceneName)) unloadScene(s);
            o.op->progress = 1;
            finished = true;
        } else {
            // Progress goes 0.3, 0.6, 0.9, so the scene is built in the third frame at the
            // earliest. While allowSceneActivation is false it stays at 0.9.
            o.op->progress = std::min(0.9f, 0.3f * static_cast<float>(o.frames));
            if (o.op->progress >= 0.9f && o.op->allowSceneActivation) {
                buildScene(*o.op, o.mode);
                // Listeners hear of the scene before isDone is set and completed is called; a
                // failed build skips the listeners but still finishes the operation.
                if (!o.op->failed) notifySceneLoaded(o.op->sceneName);
                o.op->progress = 1;
                finished = true;
            }
        }
        if (finished) {
            o.op->isDone = true;
            if (o.op->completed) guard(nullptr, "scene operation", [&] { o.op->completed(*o.op); });
        } else {
            sceneOps_.push_back(o);
        }
    }
}

void Engine::buildScene(AsyncOperation& op, LoadSceneMode mode) {
    if (mode == LoadSceneMode::Single)
        while (!scenes_.empty()) unloadScene(scenes_.back().get());
    scenes_.push_back(std::make_unique<Scene>(op.sceneName));
    hierarchyChanged();
    Scene* scene = scenes_.back().get();
    if (mode == LoadSceneMode::Single || !activeScene_) activeScene_ = scene;
    // Placed outside the try block, so waking happens when the function returns, after the build
    // or its error handling and before the scene-loaded listeners are told.
    DeferAwake guardAwake(*this);
    try {
        sceneBuilders_.at(op.sceneName)(*scene);
    } catch (const std::exception& e) {
        op.failed = true;
        op.error = "Scene '" + op.sceneName + "' failed to build: " + e.what();
        logError(op.error);
    } catch (...) {
        op.failed = true;
        op.error = "Scene '" + op.sceneName + "' failed to build";
        logError(op.error);
    }
}

Connection Engine::addSceneLoadedListener(std::function<void(Scene&)> fn) { return sceneLoaded_.connect(std::move(fn)); }

void Engine::notifySceneLoaded(const std::string& name) {
    Scene* scene = sceneByName(name);
    if (!scene) return;
    // A listener may unload the scene: the ones after it hear nothing.
    sceneLoaded_.emitGuarded(
        [&](auto& call) {
            if (sceneByName(name) == scene) guard(nullptr, "scene loaded listener", call);
        },
        *scene);
}

void Engine::unloadScene(Scene* scene) {
    // Cleared before the objects go, so their last callbacks already see the scene as not loaded.
    scene->loaded_ = false;
    while (scene->rootCount() > 0) destroyNow(scene->root(scene->rootCount() - 1));
    auto it = std::find_if(scenes_.begin(), scenes_.end(), [&](auto& p) { return p.get() == scene; });
    if (it != scenes_.end()) scenes_.erase(it);
    hierarchyChanged();
    // The oldest scene left becomes active; with none left, createObject() makes a new one when
    // needed.
    if (activeScene_ == scene) activeScene_ = scenes_.empty() ? nullptr : scenes_.front().get();
}

bool Engine::setActiveScene(const std::string& name) {
    // The search covers scenes_ alone, so the persistent scene cannot be made active.
    Scene* s = sceneByName(name);
    if (!s) return false;
    activeScene_ = s;
    return true;
}

Scene* Engine::sceneByName(std::string_view name) const {
    for (auto& s : scenes_)
        if (s->name() == name) return s.get();
    return nullptr;
}

std::vector<Scene*> Engine::loadedScenes() const {
    std::vector<Scene*> out;
    for (auto& s : scenes_) out.push_back(s.get());
    out.push_back(persistent_.get());
    return out;
}

// ---- threads ----

void Engine::post(std::function<void()> fn) {
    std::lock_guard lock(postMutex_);
    posted_.push_back(std::move(fn));
    postedWaiting_.store(true, std::memory_order_release);
}

void Engine::injectInput(std::function<void()> fn) { input_.push_back(std::move(fn)); }

void Engine::injectPress(std::function<void()> fn) {
    input_.push_back([this, fn = std::move(fn)] {
        // Noted when the press runs, not when it is injected, so it names the frame in which the
        // handlers see the press.
        pressFrame_ = clocks_.frameCount;
        fn();
    });
}

void Engine::runInBackground(std::function<void()> job) {
    // Counted before the job is submitted, so a wait that starts right after this call also covers
    // a job no worker has picked up.
    activeJobs_++;
    workers_.submit([this, job = std::move(job)] {
        try {
            job();
        } catch (const std::exception& e) {
            logError(std::string("Exception in background job: ") + e.what());
        } catch (...) {
            logError("Exception in background job");
        }
        {
            // The count drops under the mutex that the waiter holds while testing it; otherwise
            // the notice could fall between its test and its sleep and be lost.
            std::lock_guard jobs(jobsMutex_);
            activeJobs_--;
        }
        jobsDone_.notify_all();
    });
}

bool Engine::hasPostedWork() {
    std::lock_guard lock(postMutex_);
    return !posted_.empty();
}

void Engine::waitForBackgroundJobs(double maxSeconds) const {
    if (activeJobs_.load() == 0) return;
    // The wait ends at the deadline even with jobs still running, and the caller is not told which
    // of the two ended it.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(maxSeconds);
    std::unique_lock lock(jobsMutex_);
    jobsDone_.wait_until(lock, deadline, [this] { return activeJobs_.load() == 0; });
}

void Engine::joinWorkers() { workers_.shutdown(); }

// ---- routines ----

RoutineHandle Engine::startRoutine(Component* owner, Routine routine, std::string name) {
    if (!routine.valid()) return {};
    // Refused for an owner that is destroyed or inactive; the caller gets an empty handle.
    if (owner && (owner->isDestroyed() || !owner->gameObject().activeInHierarchy())) {
        logWarning("Routine couldn't be started because " + owner->typeName() + " on '" + owner->name() + "' is inactive");
        return {};
    }
    auto s = std::make_shared<RoutineState>();
    s->id = nextRoutineId_++;
    s->owner = owner;
    if (owner) s->ownerAlive = owner->aliveToken();
    s->name = std::move(name);
    s->frameCount = &clocks_.frameCount;
    auto h = routine.release();
    // The promise keeps a raw pointer, so the state must stay alive as long as the coroutine
    // frame.
    h.promise().state = s.get();
    s->root = h;
    s->resumePoint = h;
    routines_.push_back(s);
    // Runs at once up to the first wait, so the body's opening part takes effect before the caller
    // continues and a short routine may already be done.
    resume(*s);
    return RoutineHandle(s);
}

// Registers a task's wait as an entry without root or owner. The frame belongs to the task, so
// this entry resumes it once and does not destroy it.
void Engine::suspendUntil(std::coroutine_handle<> h, Condition condition) {
    auto s = std::make_shared<RoutineState>();
    s->id = nextRoutineId_++;
    s->resumePoint = h;
    if (condition.kind == Condition::Kind::EndOfFrame) ++endOfFrameWaits_;
    s->condition = std::move(condition);
    s->set(RoutineState::kWaiting);
    routines_.push_back(s);
}

// Inlined into the routine pass, which resumes a dozen routines a frame.
[[gnu::always_inline]] inline void Engine::resume(RoutineState& s) {
    // The running flag tells cancel() that this frame is on the stack and must not be destroyed
    // yet.
    s.flags = static_cast<uint8_t>((s.flags & ~RoutineState::kWaiting) | RoutineState::kRunning);
    s.resumePoint.resume();
    s.clear(RoutineState::kRunning);
    if (s.waiting() && s.condition.kind == Condition::Kind::EndOfFrame) ++endOfFrameWaits_;
    // Suspended on a wait again: its frame is not done (and a task's wait never waits again).
    if (s.resumable()) return;
    // Suspended on something other than a listed wait: the routine stays as it is until it is
    // resumed from elsewhere.
    if (!s.done() && s.root && !s.cancelled() && !s.root.done()) return;
    finishIfDone(s);
}

void Engine::finishIfDone(RoutineState& s) {
    if (s.done()) return;
    if (!s.root) {
        if (!s.waiting()) ended(s);  // a task's wait: one resume
        return;
    }
    if (s.root.done()) {
        auto& p = Routine::Handle::from_address(s.root.address()).promise();
        if (p.exception) {
            try {
                std::rethrow_exception(p.exception);
            } catch (const std::exception& e) {
                logError("Exception in routine of " + (s.owner && *s.ownerAlive ? s.owner->typeName() : std::string("?")) + ": " + e.what());
            } catch (...) {
                logError("Exception in routine");
            }
        }
        s.root.destroy();
        // Cleared with the frame, so that no later path destroys it again.
        s.root = {};
        ended(s);
    } else if (s.cancelled()) {
        s.root.destroy();
        s.root = {};
        ended(s);
    }
}

void Engine::stopRoutine(const RoutineHandle& handle) {
    if (auto s = handle.lock()) cancel(*s);
}

void Engine::cancel(RoutineState& s) {
    if (s.done()) return;
    s.set(RoutineState::kCancelled);
    // A routine that stops itself is just flagged here, and finishIfDone() destroys its frame once
    // the resume returns.
    if (!s.running() && s.root) {
        s.root.destroy();
        s.root = {};
        ended(s);
    }
}

void Engine::stopRoutines(Component* owner, const std::string* name, bool onlyNamed) {
    // By index and by pointer: a cancelled routine's frame may start others as it is destroyed.
    for (size_t i = 0; i < routines_.size(); ++i) {
        RoutineState* s = routines_[i].get();
        if (s->owner != owner || s->done() || !s->root) continue;
        if (name && s->name != *name) continue;
        // Without a name, a null owner selects nothing; otherwise one such call would stop all the
        // routines that have no owner.
        if (!name && owner == nullptr) continue;
        if (onlyNamed && s->name.empty()) continue;
        cancel(*s);
    }
}

bool Engine::hasRoutine(const Component* owner, const std::string& name) const {
    for (auto& s : routines_)
        if (s->owner == owner && s->name == name && !s->done() && !s->cancelled()) return true;
    return false;
}

bool Engine::predicateHolds(const RoutineState& s) {
    // Starts false, so a predicate that throws leaves the routine waiting.
    bool ok = false;
    guard(s.owner && *s.ownerAlive ? s.owner : nullptr, "wait predicate", [&] { ok = s.condition.predicate(); });
    return ok && !s.done() && !s.cancelled();  // the predicate may have stopped its routine
}

void Engine::runRoutines(bool endOfFrame) {
    // Only the waits for the end of the frame end in its pass: with none begun since the last one,
    // and the owners as last checked, there is nothing to do.
    if (endOfFrame) {
        if (endOfFrameWaits_ == 0 && ownersCheckedAt_ == runStateVersion_) return;
        endOfFrameWaits_ = 0;  // those resumed here that wait again count anew
        routinePass<true>();
    } else {
        routinePass<false>();
    }
    if (!routineEnded_) return;
    routineEnded_ = false;
    // Finished entries are erased together after the pass, because the pass relies on stable
    // indexes.
    routines_.erase(std::remove_if(routines_.begin(), routines_.end(), [](auto& s) { return s->done(); }), routines_.end());
}

template <bool EndOfFrame>
void Engine::routinePass() {
    const uint64_t version = runStateVersion_;
    // An owner destroyed or removed changes the run state: while it is as when the owners were last
    // checked, they need no look. Only the calls out (resumes, predicates, cancels) change it.
    bool checkOwners = version != ownersCheckedAt_;
    // Fixed at the start, so a routine started during the pass, which has already run up to its
    // first wait, is first examined in the next one.
    const size_t n = routines_.size();
    for (size_t i = 0; i < n; ++i) {
        // The state stays alive while listed: only the caller erases, after the pass.
        RoutineState* s = routines_[i].get();
        // The token is read before the owner, because the pointer may dangle once the token says
        // false.
        if (checkOwners && s->owner && (!*s->ownerAlive || s->owner->isDestroyed())) {
            cancel(*s);
            continue;
        }
        if (!s->resumable()) continue;
        const Condition& c = s->condition;
        bool due = false;
        if constexpr (EndOfFrame) {
            // Accepts the frame itself, unlike the Frame wait below, which needs a later one: with
            // c.frame at 10, this is due in frame 10 and Frame in 11.
            due = c.kind == Condition::Kind::EndOfFrame && clocks_.frameCount >= c.frame;
        } else {
            switch (c.kind) {
                case Condition::Kind::Frame: due = clocks_.frameCount > c.frame; break;
                case Condition::Kind::GameTime: due = clocks_.time >= c.until; break;
                case Condition::Kind::RealTime: due = clocks_.realTime >= c.until; break;
                case Condition::Kind::EndOfFrame: break;
                case Condition::Kind::Predicate:
                    due = predicateHolds(*s);
                    // The predicate is outside code and may have destroyed an owner further down
                    // the list.
                    checkOwners = runStateVersion_ != ownersCheckedAt_;
                    break;
            }
        }
        if (!due) continue;
        resume(*s);
        // Resumed code may do the same, so the following owners are looked at again once the state
        // has moved.
        checkOwners = runStateVersion_ != ownersCheckedAt_;
    }
    // Every listed routine's owner was looked at, or known alive, under this run state (routines
    // start only on live owners).
    if (runStateVersion_ == version) ownersCheckedAt_ = version;
}

// ---- application ----

void Engine::applicationPause(bool paused) {
    applicationPaused_ = paused;
    // Components added by a callback lie beyond this count and are not told.
    size_t n = components_.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = components_[i];
        if (c && c->isActiveAndEnabled() && c->awoken_) guard(c, "onApplicationPause", [c, paused] { c->onApplicationPause(paused); });
    }
    paused_.emitGuarded([this](auto& call) { guard(nullptr, "application pause listener", call); }, paused);
}

Connection Engine::addApplicationPauseListener(std::function<void(bool)> fn) { return paused_.connect(std::move(fn)); }

void Engine::applicationQuit() {
    size_t n = components_.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = components_[i];
        // Unlike the pause notice, this also reaches disabled and inactive components, as long as
        // they once woke.
        if (c && c->awoken_ && !c->isDestroyed()) guard(c, "onApplicationQuit", [c] { c->onApplicationQuit(); });
    }
}

}  // namespace engine
