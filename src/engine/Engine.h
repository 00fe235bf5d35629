#pragma once
#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <typeindex>
#include <unordered_set>
#include <vector>

#include "engine/Clock.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "engine/Scene.h"

namespace engine {

struct EngineConfig {
    std::string dataDir;    // persistent data folder
    std::string cacheDir;   // temporary cache folder
    std::string assetsDir;  // text assets
    bool manualClocks = true;
};

// Phases of the frame that engine services hook into.
enum class FramePhase { Navigation, Tweens };

// The headless engine: clocks, objects, scenes, routines, services and the frame loop.
class Engine {
public:
    explicit Engine(EngineConfig config = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& current();
    static Engine* tryCurrent();

    // One frame of realDt seconds of real time.
    void step(double realDt);

    const EngineConfig& config() const { return config_; }
    EngineConfig& mutableConfig() { return config_; }
    const Clocks& clocks() const { return clocks_; }
    void setTimeScale(double scale) { clocks_.timeScale = scale < 0 ? 0 : scale; }
    WallClock& wallClock() { return *wallClock_; }
    void setWallClock(std::shared_ptr<WallClock> clock) { wallClock_ = std::move(clock); }

    // Engine services made on first use and destroyed with the engine.
    template <class T>
    T& service() {
        auto key = std::type_index(typeid(T));
        auto it = services_.find(key);
        if (it == services_.end()) {
            auto p = std::make_shared<T>(*this);
            T& ref = *p;
            services_.emplace(key, p);
            serviceOrder_.push_back(p);
            return ref;
        }
        return *static_cast<T*>(it->second.get());
    }

    // Objects.
    GameObject& createObject(std::string name);  // a root of the active scene
    void registerPrefab(const std::string& name, std::function<void(GameObject&)> build);
    bool hasPrefab(const std::string& name) const { return prefabs_.count(name) > 0; }
    GameObject& instantiate(const std::string& prefab, GameObject* parent = nullptr);
    void destroy(GameObject& object, double delaySeconds = 0);
    void destroy(Component& component);
    void dontDestroyOnLoad(GameObject& object);
    GameObject* find(std::string_view name) const;  // active objects of loaded scenes; "Root/child" paths too
    std::vector<GameObject*> findWithTag(std::string_view tag) const;
    template <class T>
    T* findObjectOfType(bool includeInactive = false) const {
        for (auto* s : loadedScenes())
            for (size_t i = 0; i < s->rootCount(); ++i)
                if (auto* t = s->root(i).getComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> findObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (auto* s : loadedScenes())
            for (size_t i = 0; i < s->rootCount(); ++i)
                for (auto* t : s->root(i).getComponentsInChildren<T>(includeInactive)) out.push_back(t);
        return out;
    }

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
    void runInBackground(std::function<void()> job);  // worker thread; joined at shutdown
    size_t backgroundJobs() const { return activeJobs_.load(); }
    // Blocks until no background job runs, or maxSeconds of the machine's time passed; headless runs
    // on manual clocks call it before a frame so transfers land on the same frame however slow they are.
    void waitForBackgroundJobs(double maxSeconds) const;

    int addFrameHook(FramePhase phase, std::function<void()> fn);
    // Called after every scene load that built its scene, once its objects are awake.
    int addSceneLoadedListener(std::function<void(Scene&)> fn);
    void removeSceneLoadedListener(int id);
    void removeFrameHook(int id);

    // Routines.
    RoutineHandle startRoutine(Component* owner, Routine routine, std::string name = {});
    void stopRoutine(const RoutineHandle& handle);
    // Stops the owner's routines: those of the name when given; with onlyNamed, every named one.
    void stopRoutines(Component* owner, const std::string* name = nullptr, bool onlyNamed = false);
    bool hasRoutine(const Component* owner, const std::string& name) const;
    void suspendUntil(std::coroutine_handle<> h, Condition condition);

    // Application lifecycle, delivered to every component.
    void applicationPause(bool paused);
    void applicationQuit();

    // Internal hooks for components.
    void registerComponent(Component* c);
    void unregisterComponent(Component* c);
    void componentAttached(Component* c);
    void registerTaskFrame(std::coroutine_handle<> h) { taskFrames_.insert(h.address()); }
    void unregisterTaskFrame(std::coroutine_handle<> h) { taskFrames_.erase(h.address()); }
    bool shuttingDown() const { return shuttingDown_; }

    void guard(const Component* c, const char* what, const std::function<void()>& fn);

private:
    void runPosted();
    void runInput();
    void runFixed();
    void runStart();
    void runUpdate();
    void runRoutines(bool endOfFrame);
    void runHooks(FramePhase phase);
    void runLateUpdate();
    void runDestroy();
    void runSceneOps();
    void resume(const std::shared_ptr<RoutineState>& s);
    void finishIfDone(const std::shared_ptr<RoutineState>& s);
    bool ready(const RoutineState& s, bool endOfFrame) const;
    void destroyNow(GameObject& object);
    void unloadScene(Scene* scene);
    void buildScene(AsyncOperation& op, LoadSceneMode mode);
    void flushDeferred();
    void joinWorkers();
    void joinFinishedWorkers();

    EngineConfig config_;
    Clocks clocks_;
    double fixedAccumulator_ = 0;
    std::shared_ptr<WallClock> wallClock_;
    std::map<std::type_index, std::shared_ptr<void>> services_;
    std::vector<std::shared_ptr<void>> serviceOrder_;

    std::vector<std::unique_ptr<Scene>> scenes_;
    std::unique_ptr<Scene> persistent_;
    Scene* activeScene_ = nullptr;
    std::map<std::string, SceneBuilder> sceneBuilders_;
    struct SceneOp { std::shared_ptr<AsyncOperation> op; LoadSceneMode mode; bool unload; int frames; };
    std::vector<SceneOp> sceneOps_;
    std::map<std::string, std::function<void(GameObject&)>> prefabs_;

    std::vector<Component*> components_;  // creation order; null slots compacted after destroy
    std::vector<Component*> deferred_;
    int deferDepth_ = 0;
    struct PendingDestroy { std::shared_ptr<bool> alive; Object* object; bool isObject; };
    std::vector<PendingDestroy> pendingDestroy_;
    struct DelayedDestroy { Weak<GameObject> object; double until; };
    std::vector<DelayedDestroy> delayedDestroys_;

    std::vector<std::shared_ptr<RoutineState>> routines_;
    uint64_t nextRoutineId_ = 1;
    std::unordered_set<void*> taskFrames_;

    std::mutex postMutex_;
    std::vector<std::function<void()>> posted_;
    std::vector<std::function<void()>> input_;
    std::mutex workerMutex_;
    struct Worker { std::thread thread; std::shared_ptr<std::atomic<bool>> done; };
    std::vector<Worker> workers_;
    std::atomic<size_t> activeJobs_{0};

    struct Hook { int id; FramePhase phase; std::function<void()> fn; };
    struct SceneListener { int id; std::function<void(Scene&)> fn; };
    std::vector<SceneListener> sceneListeners_;
    void notifySceneLoaded(const std::string& name);
    std::vector<Hook> hooks_;
    int nextHookId_ = 1;
    bool shuttingDown_ = false;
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

inline void destroy(GameObject& o, double delaySeconds = 0) { Engine::current().destroy(o, delaySeconds); }
inline void destroy(Component& c) { Engine::current().destroy(c); }

}  // namespace engine
