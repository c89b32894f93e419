#include <iostream>
#include <string>
#include <vector>

#include "app/CalcCommand.h"

namespace {

void PrintUsage(std::ostream& out) {
    out << "使い方:\n"
           "  vortan3d --calc 式 [--degrees] [--common-log] [--set a=2.5] [--def f=式]\n";
}

bool Has(const std::vector<std::string>& args, const std::string& flag) {
    for (const auto& a : args)
        if (a == flag) return true;
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (Has(args, "--calc")) return vortan::RunCalcCommand(args, std::cout, std::cerr);
    PrintUsage(args.empty() ? std::cout : std::cerr);
    return args.empty() ? 0 : 2;
}
