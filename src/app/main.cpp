#include <iostream>
#include <string>
#include <vector>

#include "app/CalcCommand.h"
#include "app/ExportCommand.h"
#include "app/ProjectCommand.h"

namespace {

void PrintUsage(std::ostream& out) {
    out << "使い方:\n"
           "  vortan3d ファイル.vt3\n"
           "  vortan3d --resave 入力.vt3 出力.vt3\n"
           "  vortan3d --export 出力.png プロジェクト.vt3 [--size 800x600] [--set a=2] [--view H,V,D,A]\n"
           "  vortan3d --calc 式 [--project ファイル.vt3] [--degrees] [--common-log]\n"
           "                     [--set a=2.5] [--def f=式]\n";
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
    if (Has(args, "--export")) return vortan::RunExportCommand(argc, argv, args, std::cerr);
    if (Has(args, "--resave")) return vortan::RunResaveCommand(args, std::cout, std::cerr);
    if (!args.empty() && !args[0].starts_with("--")) return vortan::RunOpenCommand(args, std::cout, std::cerr);
    PrintUsage(args.empty() ? std::cout : std::cerr);
    return args.empty() ? 0 : 2;
}
