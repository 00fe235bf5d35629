#pragma once
#include <cstdint>
#include <string>

#include "data/bus/Message.h"
#include "data/bus/MessageManager.h"

namespace game {

// A tutorial event: armed on its bus message, it fires once (its template is made and its id goes
// into the one-time registry) and is never armed again once its id is saved.
class GameEvent : public IMessageHandle {
    BusSubscriptions messages_;

public:
    int32_t id = 0;
    ZubMessageType messageType = ZubMessageType::OnGameStart;
    bool isCompleted = false;
    std::string tutorialPrefab;  // the template made when it fires

    virtual ~GameEvent() = default;
    virtual void Reset() { isCompleted = false; }
    void Handle(const Message& message) override;
    virtual void Load();

    void Register();
    void UnRegister();
    void Save();
    bool IsRegistered() const { return registered_; }
    // By id; an event sorts after none.
    int CompareTo(const GameEvent* other) const;

protected:
    // Whether this message fires the event.
    virtual bool Fires(const Message& message) const = 0;
    static bool FirstValueHas(const Message& message, int32_t value);

private:
    bool registered_ = false;
};

// Fires when the level's conditions sent with the game start hold `condition`.
class GamePlayConditionTutorial : public GameEvent {
public:
    int32_t condition = 1;

protected:
    bool Fires(const Message& message) const override { return FirstValueHas(message, condition); }
};

// Fires when the message's first value, a list of ids, holds `orderId`.
class GamePlayOrderTutorial : public GameEvent {
public:
    int32_t orderId = 1100;

protected:
    bool Fires(const Message& message) const override { return FirstValueHas(message, orderId); }
};

// Fires on its message, whatever it carries.
class GamePlayOneTimeTutorial : public GameEvent {
protected:
    bool Fires(const Message&) const override { return true; }
};

}  // namespace game
