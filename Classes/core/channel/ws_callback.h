#pragma once
// A listener of WebSocket commands (the avatar manager, the friend host, the profile editor, the exchange, the
// ranking and the market). It carries its own life token, so the channel's registry holds it weakly: a listener
// destroyed while still registered is never called.
#include <memory>
#include <string>

#include <rapidjson/document.h>

class IWSCallBack {
public:
    IWSCallBack() = default;
    IWSCallBack(const IWSCallBack&) {}
    IWSCallBack& operator=(const IWSCallBack&) { return *this; }
    virtual ~IWSCallBack() = default;

    /// One received message of a command this listener is registered for, on the engine thread. `doc` is the
    /// whole message; `value` is the "userdata" or "notice" object of those two commands and a null value
    /// otherwise.
    virtual void OnWSMessage(std::string cmd, rapidjson::Document& doc, rapidjson::Value& value) = 0;

    /// Expires when this listener is destroyed.
    std::weak_ptr<void> ws_life_token() const { return ws_life_; }

private:
    std::shared_ptr<char> ws_life_ = std::make_shared<char>(0);
};
