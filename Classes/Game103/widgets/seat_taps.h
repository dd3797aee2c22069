#pragma once
// What a bull head asks of the table controller: the controller implements it and hands itself to its heads.

namespace Game103 {

class HeadNode;

class SeatTaps {
public:
    virtual ~SeatTaps() = default;
    /// A tap on a head: the player information of that seat's user.
    virtual void OnClickHead(HeadNode* head) = 0;
};

} // namespace Game103
