#pragma once
// One day: the contracts offered on the contract board, in board order.
#include <string>
#include <vector>

class Contract;

class DayData {
public:
    std::string fileName; // content file it was loaded from ("days/day01.json")

    int MinContracts = 0;             // authored; nothing reads it
    int MaxContracts = 0;             // authored; nothing reads it
    bool HasVIPPassenger = false;     // this day's passenger levels include a VIP passenger
    std::vector<Contract*> contracts; // owned by the content database

    // Run-time, memory only: index in `contracts` of the contract the player chose.
    int indexOfChosenContract = 0;

    // contracts[indexOfChosenContract]; nullptr (and an error line in the log) when the
    // index is outside the list.
    Contract* GetSelectedContract() const;
};
