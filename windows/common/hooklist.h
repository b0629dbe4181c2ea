#pragma once

#include <cstddef>
#include <tuple>
#include <type_traits>
#include <vector>

// The hooks of a services struct by name, kept beside the struct so that the application's wiring can be
// checked: the running program must install every hook a window or the editor takes. The list names every
// member of its struct; ListsEveryMember fails to compile when a member was added without its line.
//
//     inline constexpr std::tuple kThingServicesHooks { Hook { "show", &ThingServices::show }, ... };
//     static_assert(ListsEveryMember<ThingServices>(kThingServicesHooks));

// A hook by name, and whether it is installed.
struct HookState {
    const char* name;
    bool installed;
};

// A member the application must install: a function, or a pointer to what the window works on.
template <class Struct, class Member> struct Hook {
    using MemberType = Member;
    const char* name;
    Member Struct::*member;

    void AddState(const Struct& services, std::vector<HookState>& states) const
    {
        const Member& value = services.*member;
        if constexpr (std::is_pointer_v<Member>)
            states.push_back({ name, value != nullptr });
        else
            states.push_back({ name, static_cast<bool>(value) });
    }
};
template <class Struct, class Member> Hook(const char*, Member Struct::*) -> Hook<Struct, Member>;

// A member that is data, not a hook, and may rightly stay empty (a list of sprites before any file is read).
template <class Struct, class Member> struct DataMember {
    using MemberType = Member;
    const char* name;
    Member Struct::*member;

    void AddState(const Struct&, std::vector<HookState>&) const { }
};
template <class Struct, class Member> DataMember(const char*, Member Struct::*) -> DataMember<Struct, Member>;

// True when the list's members fill the whole struct: none was left out of it. Every member of a services
// struct is a function or a pointer, so no padding lies between them.
template <class Struct, class... Entries> constexpr bool ListsEveryMember(const std::tuple<Entries...>&)
{
    return sizeof(Struct) == (std::size_t(0) + ... + sizeof(typename Entries::MemberType));
}

// Each hook of `services` with whether it is installed, in the list's order.
template <class Struct, class... Entries>
std::vector<HookState> HookStates(const Struct& services, const std::tuple<Entries...>& list)
{
    std::vector<HookState> states;
    std::apply([&](const auto&... entry) { (entry.AddState(services, states), ...); }, list);
    return states;
}
