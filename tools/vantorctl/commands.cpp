/*
 * Holds the command table as a function-local static, built on the first call and shared by every
 * later call. Its order is the order of the usage text. runCli searches it by name, so the first
 * entry with a given name wins. Entries that share a name also share a function and differ only in
 * synopsis and summary, which gives one usage line per form.
 */
#include "commands.h"

namespace vantor::cli {

const QList<Command> &commands()
{
    // Each entry is name, synopsis, summary and function. Both firmware entries run
    // firmwareCommand, which receives "check" or "update" as its first argument, because runCli
    // strips only the name. Both diff entries run diffCommand, which gets either a FILE or
    // "--since ID" after NAME.
    static const QList<Command> table = {
        {QStringLiteral("list"), QStringLiteral("list"), QStringLiteral("List the devices the system knows"), listCommand},
        {QStringLiteral("info"), QStringLiteral("info NAME"),
         QStringLiteral("Connect and print the device information as JSON"), infoCommand},
        {QStringLiteral("request"), QStringLiteral("request NAME JSON"),
         QStringLiteral("Send one settings request and print the reply"), requestCommand},
        {QStringLiteral("firmware"), QStringLiteral("firmware check NAME"),
         QStringLiteral("Check the firmware service for an update (options below)"), firmwareCommand},
        {QStringLiteral("firmware"), QStringLiteral("firmware update NAME"),
         QStringLiteral("Check, then install the update with a progress bar; Ctrl-C cancels"), firmwareCommand},
        {QStringLiteral("dump"), QStringLiteral("dump NAME"),
         QStringLiteral("Read every setting and print the device's profile as JSON"), dumpCommand},
        {QStringLiteral("apply"), QStringLiteral("apply NAME FILE"),
         QStringLiteral("Write a profile's settings (- reads standard input; --dry-run only shows the changes; "
                        "--trial SECONDS asks to keep them and otherwise writes the previous ones back)"),
         applyCommand},
        {QStringLiteral("diff"), QStringLiteral("diff NAME FILE"),
         QStringLiteral("Show what applying the profile would change"), diffCommand},
        {QStringLiteral("backups"), QStringLiteral("backups NAME"),
         QStringLiteral("List the settings backups of the device (apply one to restore it)"), backupsCommand},
        {QStringLiteral("history"), QStringLiteral("history NAME [--json]"),
         QStringLiteral("List the changes the device took, newest last, with their ids"), historyCommand},
        {QStringLiteral("undo"), QStringLiteral("undo NAME ID"),
         QStringLiteral("Take back one change: its fields that a later change did not touch get their earlier values"),
         undoCommand},
        {QStringLiteral("rollback"), QStringLiteral("rollback NAME ID [--trial SECONDS]"),
         QStringLiteral("Make the device hold what it held just after that change (the changes are shown first)"),
         rollbackCommand},
        {QStringLiteral("diff"), QStringLiteral("diff NAME --since ID"),
         QStringLiteral("Show what changed on the device since that change"), diffCommand},
        {QStringLiteral("sheet"), QStringLiteral("sheet NAME [--pdf FILE]"),
         QStringLiteral("Print the setup sheet: what each movement does, in words (--pdf writes it as a PDF file)"),
         sheetCommand},
        {QStringLiteral("report"), QStringLiteral("report NAME"),
         QStringLiteral("Print a support report without personal data (versions, device, this run's events, settings; "
                        "the app's events are in the app's own report)"),
         reportCommand},
    };
    // The returned reference stays valid for the whole run because the table is static.
    return table;
}

} // namespace vantor::cli
