#pragma once
// Small questions about the machine, the user and the terminal.
namespace tvl::platform {

// True when a network interface other than loopback is up, running and has
// an address (getifaddrs); it says nothing about reaching any server.
bool IsNetworkConnected();

// True for root and for members of the administrators' groups "sudo" and
// "wheel" (the process's groups or the user's entry in them).
bool IsAdministrator();

// True when standard error is a terminal (a person may be watching it).
bool StandardErrorIsTerminal();

}  // namespace tvl::platform
