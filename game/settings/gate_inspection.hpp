#pragma once
// "gateDigits" in the automation state: the digits the open parental gate expects, as
// one text ("327"), or null when no gate is open; tools pass the gate through its keypad.
void RegisterGateInspection();
