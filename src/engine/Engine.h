#pragma once
#include <atomic>
#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "engine/Clock.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "engine/Scene.h"
#include "engine/Signal.h"
#include "engine/util/TypeTable.h"
#include "engine/WorkerPool.h"

namespace engine {

struct EngineConfig {
    std::string dataDir;    // persistent data folder
    std::string cacheDir;   // temporary cache folder
    std::string assetsDir;  // text assets
    bool manualClocks = true;
    // Preferences written once at the end of a frame that saved them, the save file on a writer
    // thread: what the program runs with; tests keep every write immediate.
    bool deferFileWrites = false;
    // The seed of the run's draws (RandomSource): the program gives a headless run's seed or a fresh
    // one for interactive play; tests keep this one.
    uint64_t randomSeed = 1;
};

// Phases of the frame that engine services hook into.
enum class FramePhase { Navigation, Tweens, EndOfFrame };

// The per-component calls of a frame; the engine lists, per phase, only the components that override it.
enum class ComponentPhase { Update, LateUpdate, FixedUpdate };

// The headless engine: clocks, objects, scenes, routines, services and the frame loop.
class Engine {
public:
    // The most fixed time one frame runs (50 steps); a longer frame drops the rest, as engines bound
    // their physics steps, so a frame of hours of real time does not run hundreds of thousands of them.
    static constexpr double kMaxFixedTimePerFrame = 1.0;

    explicit Engine(EngineConfig config = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The newest live engine.
    static Engine& current() {
        Engine* e = current_.load();
        if (!e) noEngine();
        return *e;
    }
    static Engine* tryCurrent() { return current_.load(); }

    // One frame of realDt seconds of real time.
    void step(double realDt);

    const EngineConfig& config() const { return config_; }
    EngineConfig& mutableConfig() { return config_; }
    const Clocks& clocks() const { return clocks_; }
    void setTimeScale(double scale) { clocks_.timeScale = scale < 0 ? 0 : scale; }
    WallClock& wallClock() { return *wallClock_; }
    void setWallClock(std::shared_ptr<WallClock> clock) { wallClock_ = std::move(clock); }

    // Engine services made on first use, each owned once and destroyed in reverse order of making
    // when the engine goes, so a service outlives every service made after it. Once that teardown
    // began, a service no longer alive is refused: logged as an error and thrown as std::logic_error.
    template <class T>
    T& service() {
        if (!servicesClosing_)
            if (void* const* known = serviceCache_.find(&typeid(T))) return *static_cast<T*>(*known);
        if (void* found = findService(typeid(T))) return *static_cast<T*>(found);
        if (servicesClosing_) refuseService(typeid(T));
        auto made = std::make_unique<T>(*this);
        T* p = made.get();
        addService(typeid(T), OwnedService(made.release(), [](void* s) { delete static_cast<T*>(s); }));
        return *p;
    }
    // The service when it is alive: made on first use before the teardown, null once it began and
    // the service is gone or was never made.
    template <class T>
    T* tryService() {
        if (servicesClosing_) return static_cast<T*>(findService(typeid(T)));
        return &service<T>();
    }

    // The registered singleton of a type in this engine, null when none is.
    Component* singleton(const std::type_info& type) const {
        Component* const* found = singletons_.find(&type);
        return found ? *found : nullptr;
    }
    void setSingleton(const std::type_info& type, Component* instance);
    // A feature found no registered singleton it requires: an error line naming both, the first
    // time only for each type in this engine.
    void reportMissingSingleton(const std::type_info& type, const char* feature);

    // Objects.
    GameObject& createObject(std::string name);  // a root of the active scene
    void registerPrefab(const std::string& name, std::function<void(GameObject&)> build);
    bool hasPrefab(const std::string& name) const { return prefabs_.count(name) > 0; }
    GameObject& instantiate(const std::string& prefab, GameObject* parent = nullptr);
    void destroy(GameObject& object, double delaySeconds = 0);
    void destroy(Component& component);
    // Carries out the destroys requested so far, in request order, as the end of a frame does.
    void runPendingDestroys() { runDestroy(); }
    void dontDestroyOnLoad(GameObject& object);
    GameObject* find(std::string_view name) const;  // active objects of loaded scenes; "Root/child" paths too
    std::vector<GameObject*> findWithTag(std::string_view tag) const;
    // Searches by type walk the loaded scenes once per change of their structure and keep every
    // match; active and destroyed states are read at each call.
    template <class T>
    T* findObjectOfType(bool includeInactive = false) const {
        for (const auto& m : objectsOfType<T>())
            if (searchable(*m.component, includeInactive)) return static_cast<T*>(m.match);
        return nullptr;
    }
    template <class T>
    std::vector<T*> findObjectsOfType(bool includeInactive = false) const {
        const auto& found = objectsOfType<T>();
        std::vector<T*> out;
        out.reserve(found.size());
        for (const auto& m : found)
            if (searchable(*m.component, includeInactive)) out.push_back(static_cast<T*>(m.match));
        return out;
    }
    // Counts changes of the loaded scenes' structure: objects made, removed or moved, components added or removed.
    void hierarchyChanged() { ++hierarchyVersion_; }
    // A live object moved in the scene order (a new parent or scene): type searches holding any of its
    // components search again.
    void subtreeMoved(const GameObject& g);
    uint64_t hierarchyVersion() const { return hierarchyVersion_; }
    // Counts changes of what decides whether a listed component runs: awoken, started, enabled,
    // active in the hierarchy, destroyed, and the phase lists themselves.
    void runStateChanged() { ++runStateVersion_; }
    // Counts what may let an awoken component start: awoken, enabled, or active in the hierarchy again.
    void startStateChanged() { ++startStateVersion_; }
    uint64_t runStateVersion() const { return runStateVersion_; }

    // Scenes.
    void registerScene(const std::string& name, SceneBuilder builder);
    bool hasScene(const std::string& name) const { return sceneBuilders_.count(name) > 0; }
    std::shared_ptr<AsyncOperation> loadSceneAsync(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
    std::shared_ptr<AsyncOperation> unloadSceneAsync(const std::string& name);
    Scene* activeScene() const { return activeScene_; }
    bool setActiveScene(const std::string& name);
    Scene* sceneByName(std::string_view name) const;
    std::vector<Scene*> loadedScenes() const;  // persistent scene last
    Scene& persistentScene() { return *persistent_; }

    // Holds awake and onEnable of new components until the outermost guard ends.
    class DeferAwake {
    public:
        explicit DeferAwake(Engine& e) : e_(e) { ++e_.deferDepth_; }
        ~DeferAwake();
        DeferAwake(const DeferAwake&) = delete;
    private:
        Engine& e_;
    };

    // Threads and input.
    void post(std::function<void()> fn);              // from any thread; runs at the next frame
    void injectInput(std::function<void()> fn);       // delivered in the input phase
    void injectPress(std::function<void()> fn);       // the same, as a press of the primary pointer
    // A press of the primary pointer (a click or a tap, taken or not) came in this frame's input.
    bool pointerPressedThisFrame() const { return pressFrame_ == clocks_.frameCount; }
    void runInBackground(std::function<void()> job);  // worker thread; joined at shutdown
    size_t backgroundJobs() const { return activeJobs_.load(); }
    // Whether work posted from other threads waits for the next frame.
    bool hasPostedWork();
    // Blocks until no background job runs, or maxSeconds of the machine's time passed; headless runs
    // on manual clocks call it before a frame so transfers land on the same frame however slow they are.
    // It sleeps on no timer: the last job to end wakes it.
    void waitForBackgroundJobs(double maxSeconds) const;

    Connection addFrameHook(FramePhase phase, std::function<void()> fn);
    // Called after every scene load that built its scene, once its objects are awake.
    Connection addSceneLoadedListener(std::function<void(Scene&)> fn);

    // Routines.
    RoutineHandle startRoutine(Component* owner, Routine routine, std::string name = {});
    void stopRoutine(const RoutineHandle& handle);
    // Stops the owner's routines: those of the name when given; with onlyNamed, every named one.
    void stopRoutines(Component* owner, const std::string* name = nullptr, bool onlyNamed = false);
    bool hasRoutine(const Component* owner, const std::string& name) const;
    void suspendUntil(std::coroutine_handle<> h, Condition condition);

    // Application lifecycle, delivered to every component. The pause listeners hear it after the
    // components: true when the app goes to the background, false when it comes back.
    void applicationPause(bool paused);
    void applicationQuit();
    bool applicationPaused() const { return applicationPaused_; }
    Connection addApplicationPauseListener(std::function<void(bool)> fn);

    // Internal hooks for components.
    void registerComponent(Component* c);
    void unregisterComponent(Component* c);
    void componentAttached(Component* c);
    void awaken(Component* c);                            // awake(), and start() queued
    void leavePhase(Component* c, ComponentPhase phase);  // c does not override the phase
    // Whether c's registered type casts to type, tested by casts once per pair of types.
    bool castsTo(Component& c, const std::type_info& type, bool (*casts)(Component&));
    void registerTaskFrame(std::coroutine_handle<> h) { taskFrames_.insert(h.address()); }
    void unregisterTaskFrame(std::coroutine_handle<> h) { taskFrames_.erase(h.address()); }
    bool shuttingDown() const { return shuttingDown_; }

    // Runs fn; an exception is logged with the component's name and goes no further.
    template <class F>
    void guard(const Component* c, const char* what, F&& fn) {
        try {
            fn();
        } catch (const std::exception& e) {
            reportException(c, what, e.what());
        } catch (...) {
            reportException(c, what, nullptr);
        }
    }

private:
    [[noreturn]] static void noEngine();
    using OwnedService = std::unique_ptr<void, void (*)(void*)>;
    void* findService(const std::type_info& type) const;
    void addService(const std::type_info& type, OwnedService service);
    [[noreturn]] void refuseService(const std::type_info& type) const;
    void destroyServices();
    static void reportException(const Component* c, const char* what, const char* message);
    template <class Call>
    void runPhase(ComponentPhase phase, const char* what, size_t count, Call call);
    void compactPhases();
    void joinPhases(Component* c);
    static constexpr size_t kNotListed = static_cast<size_t>(-1);  // a phase slot of a component not started
    struct TypeMatch {
        Component* component;
        void* match;  // the component as the searched type
    };
    // A cached search of one type: searched again only once a component of that type was added,
    // removed or moved in the scene order.
    struct TypeSearch {
        const std::type_info* type;
        bool (*matches)(Component&);
        bool dirty = true;
        std::vector<TypeMatch> found;  // scene order, inactive and destroyed ones too
    };
    static bool searchable(const Component& c, bool includeInactive) {
        return !c.isDestroyed() && (includeInactive || c.gameObject().activeInHierarchy());
    }
    TypeSearch& typeSearch(const std::type_info& type, bool (*matches)(Component&)) const;
    template <class T>
    static bool castsTo(Component& c) {
        if constexpr (std::is_base_of_v<T, Component>)
            return true;
        else
            return dynamic_cast<T*>(&c) != nullptr;
    }
    template <class T>
    const std::vector<TypeMatch>& objectsOfType() const {
        TypeSearch& search = typeSearch(typeid(T), &castsTo<T>);
        if (search.dirty) {
            search.found.clear();
            for (auto* s : loadedScenes())
                for (size_t i = 0; i < s->rootCount(); ++i) collectOfType<T>(s->root(i), search);
            search.dirty = false;
        }
        return search.found;
    }
    // Whether a component's own type is the searched one, cast once per pair of types: a failed
    // dynamic cast walks the whole class tree comparing type names. A component being destroyed
    // can no longer be cast; unknown then, it counts as a match.
    bool isA(Component& c, const TypeSearch& search, bool alive) const;
    template <class T>
    void collectOfType(const GameObject& g, TypeSearch& search) const {
        for (auto& c : g.components())
            if (isA(*c, search, true)) search.found.push_back({c.get(), dynamic_cast<T*>(c.get())});
        for (size_t k = 0; k < g.childCount(); ++k) collectOfType<T>(g.child(k), search);
    }
    void componentChanged(Component& c, bool alive);
    // Per pair of types (a component's, a searched one): whether the first casts to the second.
    mutable TypeTable<bool> isA_;
    void cancel(RoutineState& s);
    void runPosted();
    void runInput();
    void runFixed();
    // Nothing to start: nothing could have made a waiting component startable since the last pass
    // found none to start.
    void runStart() {
        if (startScanVersion_ != startStateVersion_) startPass();
    }
    void startPass();
    void runUpdate();
    void runRoutines(bool endOfFrame);
    template <bool EndOfFrame>
    void routinePass();
    void runHooks(FramePhase phase);
    void runLateUpdate();
    void runDestroy();
    void runSceneOps();
    void resume(RoutineState& s);
    void finishIfDone(RoutineState& s);
    bool predicateHolds(const RoutineState& s);
    void ended(RoutineState& s) {
        s.set(RoutineState::kDone);
        routineEnded_ = true;
    }
    void destroyNow(GameObject& object);
    void unloadScene(Scene* scene);
    void buildScene(AsyncOperation& op, LoadSceneMode mode);
    void flushDeferred();
    void joinWorkers();

    static inline std::atomic<Engine*> current_{nullptr};  // the newest of the live engines

    EngineConfig config_;
    Clocks clocks_;
    double fixedAccumulator_ = 0;
    std::shared_ptr<WallClock> wallClock_;
    struct ServiceSlot {
        std::type_index type;
        OwnedService object;
    };
    std::vector<ServiceSlot> services_;  // the owners, in order of making
    std::unordered_map<std::type_index, void*> serviceIndex_;  // the live services_ by type
    TypeTable<void*> serviceCache_;  // serviceIndex_ by the address of their type record
    bool servicesClosing_ = false;   // the services' teardown began
    TypeTable<Component*> singletons_;
    std::unordered_set<std::type_index> missingReported_;  // required singletons found missing

    std::vector<std::unique_ptr<Scene>> scenes_;
    std::unique_ptr<Scene> persistent_;
    Scene* activeScene_ = nullptr;
    std::map<std::string, SceneBuilder> sceneBuilders_;
    struct SceneOp { std::shared_ptr<AsyncOperation> op; LoadSceneMode mode; bool unload; int frames; };
    std::vector<SceneOp> sceneOps_;
    std::map<std::string, std::function<void(GameObject&)>> prefabs_;

    std::vector<Component*> components_;  // creation order; null slots compacted after destroy
    // Per ComponentPhase, the started components that may override it, in creation order; null slots
    // compacted after destroy.
    std::vector<Component*> phases_[3];
    bool phasesDirty_ = false;
    // Per phase, the listed components that passed the run check in the last pass, valid while the
    // run state and the list length are unchanged; the others are skipped without a look.
    struct PhaseRun {
        Component* component;
        size_t index;  // in the phase's list
    };
    struct PhaseRunCache {
        uint64_t version = 0;
        size_t count = 0;
        bool valid = false;
        std::vector<PhaseRun> runs;
    };
    PhaseRunCache phaseRuns_[3];
    uint64_t runStateVersion_ = 1;
    uint64_t startStateVersion_ = 1;
    uint64_t startScanVersion_ = 0;  // start state when a start pass last found nothing to start
    static constexpr size_t kNoFreeSlot = static_cast<size_t>(-1);
    size_t firstFreeSlot_ = kNoFreeSlot;  // the first null slot in components_, if any
    std::vector<Component*> startPending_;  // awoken and not started, in creation order
    uint64_t nextOrder_ = 1;
    uint64_t hierarchyVersion_ = 0;
    mutable std::vector<TypeSearch> typeSearches_;
    mutable TypeTable<size_t> typeSearchIndex_;  // typeSearches_ by the address of their type record
    std::vector<Component*> deferred_;
    int deferDepth_ = 0;
    struct PendingDestroy { std::shared_ptr<bool> alive; Object* object; bool isObject; };
    std::vector<PendingDestroy> pendingDestroy_;
    struct DelayedDestroy { Weak<GameObject> object; double until; };
    std::vector<DelayedDestroy> delayedDestroys_;

    std::vector<std::shared_ptr<RoutineState>> routines_;
    uint64_t nextRoutineId_ = 1;
    // The run state under which every listed routine's owner was last known alive and not destroyed.
    uint64_t ownersCheckedAt_ = 0;
    size_t endOfFrameWaits_ = 0;  // waits for the end of the frame begun since its last pass
    bool routineEnded_ = false;   // a listed routine is done and waits to be erased
    std::unordered_set<void*> taskFrames_;

    std::mutex postMutex_;
    std::vector<std::function<void()>> posted_;
    std::atomic<bool> postedWaiting_{false};  // posted_ may hold work; set under postMutex_
    std::vector<std::function<void()>> input_;
    uint64_t pressFrame_ = ~uint64_t{0};  // the frame of the last press
    WorkerPool workers_;
    std::atomic<size_t> activeJobs_{0};
    mutable std::mutex jobsMutex_;
    mutable std::condition_variable jobsDone_;

    static constexpr size_t kFramePhases = static_cast<size_t>(FramePhase::EndOfFrame) + 1;
    Signal<> hooks_[kFramePhases];
    Signal<Scene&> sceneLoaded_;
    void notifySceneLoaded(const std::string& name);
    bool shuttingDown_ = false;
    bool applicationPaused_ = false;
    Signal<bool> paused_;
};

// Game and real time of the current engine.
struct Time {
    static double time() { return Engine::current().clocks().time; }
    static double deltaTime() { return Engine::current().clocks().deltaTime; }
    static double realTime() { return Engine::current().clocks().realTime; }
    static double unscaledDeltaTime() { return Engine::current().clocks().unscaledDeltaTime; }
    static double timeScale() { return Engine::current().clocks().timeScale; }
    static void setTimeScale(double s) { Engine::current().setTimeScale(s); }
    static uint64_t frameCount() { return Engine::current().clocks().frameCount; }
    static WallClock& wall() { return Engine::current().wallClock(); }
};

// Hands work to the main thread from any thread.
struct MainThread {
    static void post(std::function<void()> fn) { Engine::current().post(std::move(fn)); }
};

inline void noteHierarchyChange() {
    if (auto* e = Engine::tryCurrent()) e->hierarchyChanged();
}
inline void noteSubtreeMoved(const GameObject& g) {
    if (auto* e = Engine::tryCurrent()) e->subtreeMoved(g);
}

inline void destroy(GameObject& o, double delaySeconds = 0) { Engine::current().destroy(o, delaySeconds); }
inline void destroy(Component& c) { Engine::current().destroy(c); }

}  // namespace engine
