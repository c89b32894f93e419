/*
 * Chooses between the command-line tools and the interactive program. The first of --calc,
 * --record, --export, --resave and --summary found, checked in that order, picks the command,
 * wherever it sits among the arguments. --help prints the usage to standard output and exits with
 * 0. Any other leading option prints the usage to standard error and exits with 2. Otherwise the
 * Qt application starts and opens whatever the arguments name.
 */
#include <QApplication>
#include <QStringList>
#include <iostream>
#include <string>
#include <vector>

#include "app/CalcCommand.h"
#include "app/ExportCommand.h"
#include "app/Program.h"
#include "app/ProjectCommand.h"
#include "app/RecordCommand.h"
#include "formula/TokenTable.h"

namespace {

void PrintUsage(std::ostream& out) {
    out << "使い方:\n"
           "  vortan3d [ファイル.vt3]\n"
           "  vortan3d --summary ファイル.vt3\n"
           "  vortan3d --resave 入力.vt3 出力.vt3\n"
           "  vortan3d --export 出力.png プロジェクト.vt3 [--size 800x600] [--set a=2] [--view H,V,D,A]\n"
           "  vortan3d --export 出力.stl|.obj プロジェクト.vt3 [--set a=2] [--thickness 2] [--tube 1]\n"
           "                    [--scale 10] [--points 1.5]\n"
           "  vortan3d --record 出力.gif|.mp4|.webm プロジェクト.vt3 --animate a=0:6.28:100 [--fps 25]\n"
           "                    [--size 800x600] [--set b=2] [--view H,V,D,A]\n"
           "  vortan3d --record 出力.gif|.mp4|.webm プロジェクト.vt3 --script スクリプト名 [--fps 25] ...\n"
           "  vortan3d --calc 式 [--project ファイル.vt3] [--degrees] [--common-log]\n"
           "                     [--set a=2.5] [--def f=式]\n";
}

// Matches whole arguments only, at any position in the list.
bool Has(const std::vector<std::string>& args, const std::string& flag) {
    for (const auto& a : args)
        if (a == flag) return true;
    return false;
}

// The interactive program; the arguments joined with spaces name the project to open.
int RunProgram(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("3D-VORTAN"));
    vortan::InitTokenTables();
    QStringList arguments = QApplication::arguments();
    // Drops the program name. Program gets the remaining arguments and the executable's directory.
    arguments.removeFirst();
    vortan::Program program(arguments, QApplication::applicationDirPath());
    program.Start();
    return QApplication::exec();
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    // Earlier checks win: a command line with both --calc and --export runs the calculator.
    if (Has(args, "--calc")) return vortan::RunCalcCommand(args, std::cout, std::cerr);
    if (Has(args, "--record")) return vortan::RunRecordCommand(argc, argv, args, std::cout, std::cerr);
    if (Has(args, "--export")) return vortan::RunExportCommand(argc, argv, args, std::cout, std::cerr);
    if (Has(args, "--resave")) return vortan::RunResaveCommand(args, std::cout, std::cerr);
    if (Has(args, "--summary")) {
        std::vector<std::string> rest;
        // --summary is removed from the arguments wherever it appears, and the rest go to the open
        // command.
        for (const auto& a : args)
            if (a != "--summary") rest.push_back(a);
        return vortan::RunOpenCommand(rest, std::cout, std::cerr);
    }
    if (Has(args, "--help")) {
        PrintUsage(std::cout);
        return 0;
    }
    // Reached only when none of the known flags is present. An unknown option in first place is a
    // usage error, while a plain path starts the program.
    if (!args.empty() && args[0].starts_with("--")) {
        PrintUsage(std::cerr);
        return 2;
    }
    return RunProgram(argc, argv);
}
