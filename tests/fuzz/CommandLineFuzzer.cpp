// The start-up switches of the program and the operands of zelvaron-cli's subcommands. The
// input is the argument list, arguments separated by NUL bytes as the kernel hands them over.
#include "FuzzScratch.h"

#include "cli/CommandArguments.h"
#include "model/CMyCommandLineInfo.h"

#include <cstdio>

namespace {

QStringList argumentsOf(const uint8_t *data, size_t size)
{
    QStringList arguments;
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    for (const QByteArray &argument : bytes.split('\0'))
        arguments.append(QString::fromLocal8Bit(argument));
    return arguments;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    // Every refused command line prints the usage; the fuzzer's own output and the sanitizers'
    // reports do not go through this stream.
    stderr = std::fopen("/dev/null", "w");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QStringList arguments = argumentsOf(data, size);
    const model::CMyCommandLineInfo info = model::CMyCommandLineInfo::Parse(arguments);
    (void)info.StatusText();
    FuzzCheck(info.Plain.isEmpty() || info.FileName == info.Plain.front(), "the project is not the first plain argument");
    const std::optional<QStringList> operands = cli::ParseOperands(QStringLiteral("retry"), arguments, 1, 2);
    FuzzCheck(!operands || (operands->size() >= 1 && operands->size() <= 2), "operand count outside its bounds");
    return 0;
}
