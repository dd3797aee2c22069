#pragma once
// What the table's widgets ask of the table controller. The controller implements it and hands itself to each
// widget it creates; a widget without a host only logs what it would have asked.
#include <string>

namespace engine {
class Node;
} // namespace engine

namespace Game207 {

class HeadNode;

class WidgetHost {
public:
    virtual ~WidgetHost() = default;
    /// A tap on a seated head: the player information of that place's user.
    virtual void OnClickHead(HeadNode* head) = 0;
    /// A tap on an empty seat (mode 1 sits the watching player there, mode 2 opens the invitation panel).
    virtual void OnClickSeat(HeadNode* head) = 0;
    /// The toolbar's leave.
    virtual void LeaveGame() = 0;
    /// The toolbar's auto-play.
    virtual void ActionTuoGuan() = 0;
    /// The result panel's ready: clears the table, sends the ready message and plays the button sound.
    virtual void ActionReady() = 0;
    /// The result panel's leave: closes the game connection and replaces the scene by a new lobby scene.
    virtual void ActionLeaveTable() = 0;
    /// A line on the table's toast, in white.
    virtual void ShowToast(const std::string& text, int seconds) = 0;
    /// The controller's mission button ("ButtonMission"), where the closed mission panel shrinks to; may be null.
    virtual engine::Node* MissionButton() = 0;
};

} // namespace Game207
