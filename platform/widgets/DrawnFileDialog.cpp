// The drawn open and save dialogs: a name field, the folders and then the files of the chosen
// type in the current folder, the type list and the drives. A name typed and confirmed is taken
// relative to the current folder; a folder's name opens it and a name with wildcards lists
// that pattern instead.
#include <algorithm>
#include <filesystem>
#include <system_error>

#include "platform/files/Files.h"
#include "platform/widgets/DialogBox.h"
#include "platform/widgets/DrawnDialogs.h"
#include "platform/widgets/WidgetCore.h"

namespace plat {
namespace widgets {
namespace {

// Client size of the dialog and the x positions of its two columns: the left column (name field,
// list, type list) starts at kLeft and is kColumn wide, and the right column (folder label,
// drives) starts at kRight.
constexpr int kWidth = 400;
constexpr int kHeight = 236;
constexpr int kLeft = 12;
constexpr int kColumn = 190;
constexpr int kRight = 212;

// A path counts as full when its second character is a drive colon, as in C:\a.txt, or when it
// starts with a backslash. Accept joins any other name to the current folder.
bool IsFullPath(const std::string& path)
{
    return (path.size() >= 2 && path[1] == ':') || (!path.empty() && path[0] == '\\');
}

std::string Join(const std::string& folder, const std::string& name)
{
    if (folder.empty())
        return name;
    return folder + (folder.back() == '\\' ? "" : "\\") + name;
}

// The folder above an engine folder; a drive's root stays itself.
std::string Parent(const std::string& folder)
{
    std::string f = folder;
    while (f.size() > 3 && f.back() == '\\')
        f.pop_back();
    const size_t cut = f.find_last_of('\\');
    if (cut == std::string::npos)
        return f;
    return cut <= 2 ? f.substr(0, 3) : f.substr(0, cut);
}

bool IsFolder(const std::string& enginePath)
{
    // Both checks map the engine path to a host path first. A path with no host form, or a
    // filesystem error (kept in ec, not thrown), counts as false.
    const auto host = ToHostPath(enginePath);
    std::error_code ec;
    return host && std::filesystem::is_directory(*host, ec);
}

bool IsFile(const std::string& enginePath)
{
    const auto host = ToHostPath(enginePath);
    std::error_code ec;
    return host && std::filesystem::is_regular_file(*host, ec);
}

std::string NameOf(const std::string& path)
{
    // The part after the last backslash or drive colon, used to name the file in reports:
    // C:\dir\a.txt gives a.txt.
    const size_t cut = path.find_last_of("\\:");
    return cut == std::string::npos ? path : path.substr(cut + 1);
}

std::vector<std::string> SplitPatterns(const std::string& patterns)
{
    // Splits at semicolons and drops empty pieces, so *.txt;;*.log gives *.txt and *.log. The loop
    // runs while start <= size, so the last piece is taken even with no semicolon after it (npos
    // is clamped to size). An empty list falls back to *.*.
    std::vector<std::string> out;
    size_t start = 0;
    while (start <= patterns.size()) {
        const size_t end = std::min(patterns.find(';', start), patterns.size());
        if (end > start)
            out.push_back(patterns.substr(start, end - start));
        start = end + 1;
    }
    if (out.empty())
        out.push_back("*.*");
    return out;
}

// One open or save dialog. The constructor lays out the widgets and Run fills the list and runs
// the box. Notifications go through OnCommand to the list changes or to Accept, which ends the box
// with 1 only after storing the chosen path.
class FileDialog {
public:
    // request_ is a copy, so the all-files filter added when none is given leaves the caller's
    // request alone. The first filter's pattern is the starting one, matching the type list entry
    // that Build selects.
    explicit FileDialog(const FileDialogRequest& request)
        : request_(request), box_(request.owner, Title(request), kWidth, kHeight)
    {
        folder_ = request.initialFolder.empty() ? GetCurrentFolder() : request.initialFolder;
        if (request_.filters.empty())
            request_.filters.push_back({"All files (*.*)", "*.*"});
        pattern_ = request_.filters.front().pattern;
        Build();
    }

    std::optional<std::string> Run()
    {
        Refill();
        // The box answers 1 only through Choose. Cancel, Esc and a closed box answer the cancel
        // value 0, and then no file is chosen.
        return box_.Run(0) == 1 ? std::optional<std::string>(chosen_) : std::nullopt;
    }

private:
    static std::string Title(const FileDialogRequest& r)
    {
        if (!r.title.empty())
            return r.title;
        return r.kind == FileDialogKind::Save ? "Save As" : "Open";
    }

    // Rows from top to bottom: the labels, the name field with OK and Cancel beside it, the list,
    // the type and drive labels, and the two combo boxes. listHeight is the height left after the
    // two label-and-field rows below it and the margins.
    void Build()
    {
        const int line = DialogBox::LineHeight();
        const int field = line + 6;
        int y = 10;
        box_.AddLabel(Rect::FromSize(kLeft, y, kColumn, line), "File name:");
        folderLabel_ = box_.AddLabel(Rect::FromSize(kRight, y, kWidth - kRight - 8, line), "");
        y += line + 2;
        name_ = box_.Add(widgetclass::Edit, style::Border | wstyle::AutoHScroll,
                         Rect::FromSize(kLeft, y, kColumn, field), request_.fileName);
        ok_ = box_.Add(widgetclass::Button, wstyle::DefPushButton, Rect::FromSize(kWidth - 87, y, 75, 23),
                       "OK");
        cancel_ = box_.Add(widgetclass::Button, 0, Rect::FromSize(kWidth - 87, y + 30, 75, 23), "Cancel");
        y += field + 6;
        const int listHeight = kHeight - y - 2 * (line + field) - 12;
        list_ = box_.Add(widgetclass::ListBox, style::Border, Rect::FromSize(kLeft, y, kColumn, listHeight));
        y += listHeight + 6;
        box_.AddLabel(Rect::FromSize(kLeft, y, kColumn, line),
                      request_.kind == FileDialogKind::Save ? "Save as type:" : "Files of type:");
        box_.AddLabel(Rect::FromSize(kRight, y, kColumn, line), "Drives:");
        y += line + 2;
        types_ = box_.Add(widgetclass::ComboBox, 0, Rect::FromSize(kLeft, y, kColumn, 5 * line + field));
        drives_ = box_.Add(widgetclass::ComboBox, 0, Rect::FromSize(kRight, y, 100, 5 * line + field));
        for (const FileFilter& f : request_.filters)
            AddListString(types_, f.description);
        SetListCurrent(types_, 0);
        for (const Drive& d : GetDrives())
            AddListString(drives_, std::string(1, d.letter) + ":");
        box_.SetDefault(ok_);
        box_.SetCancel(cancel_);
        box_.SetFocusTo(name_);
        // The callback captures this; box_ is a member, so it is destroyed together with the
        // dialog it calls back into.
        box_.onCommand = [this](WindowHandle w, uint32_t code) { OnCommand(w, code); };
    }

    void OnCommand(WindowHandle w, uint32_t code)
    {
        if (w == ok_ && code == notify::ButtonClicked)
            Accept();
        else if (w == cancel_ && code == notify::ButtonClicked)
            box_.End(0);
        else if (w == list_ && code == notify::ListSelChange)
            Picked(false);
        else if (w == list_ && code == notify::ListDoubleClick)
            Picked(true);
        else if (w == types_ && code == notify::ComboSelChange) {
            // A combo with nothing selected gives a negative index, which is clamped to the first
            // filter.
            pattern_ = request_.filters[static_cast<size_t>(std::max(0, GetListCurrent(types_)))].pattern;
            Refill();
        } else if (w == drives_ && code == notify::ComboSelChange) {
            // The drive entry's text, such as C:, plus a backslash gives the root. If the root is
            // not a folder on the host, the listing stays where it was.
            const std::string root = GetListString(drives_, GetListCurrent(drives_)) + "\\";
            if (IsFolder(root))
                Enter(root);
        }
    }

    // Folders first (the folder above, unless at a drive's root), then the files of the type.
    void Refill()
    {
        // The .. entry is added only when Parent actually moves. entries_ keeps the list's order,
        // so Picked can map a list index straight to an entry.
        entries_.clear();
        if (Parent(folder_) != folder_)
            entries_.push_back({"..", true});
        // Folders are listed with *.* whatever the type, so every folder can be entered under any
        // filter.
        if (auto all = ListFolder(folder_, "*.*")) {
            for (const FolderEntry& e : *all) {
                if (e.isFolder)
                    entries_.push_back({e.name, true});
            }
        }
        std::vector<std::string> files;
        // Files are gathered pattern by pattern and deduplicated, since patterns can overlap
        // (*.txt;a*.*). They are then sorted with NameLess.
        for (const std::string& pattern : SplitPatterns(pattern_)) {
            if (auto matched = ListFolder(folder_, pattern)) {
                for (const FolderEntry& e : *matched) {
                    if (!e.isFolder && std::find(files.begin(), files.end(), e.name) == files.end())
                        files.push_back(e.name);
                }
            }
        }
        std::sort(files.begin(), files.end(),
                  [](const std::string& a, const std::string& b) { return NameLess(a, b); });
        for (std::string& f : files)
            entries_.push_back({std::move(f), false});
        ResetList(list_);
        for (const Entry& e : entries_)
            AddListString(list_, e.folder ? "[" + e.name + "]" : e.name);
        box_.SetLabel(folderLabel_, folder_);
        // The drive combo follows the current folder's upper-cased drive letter. A folder without
        // a drive gives 0, which matches no entry's first character, so the selection is left as
        // it was.
        const char letter =
            folder_.size() >= 2 && folder_[1] == ':' ? static_cast<char>(std::toupper(folder_[0])) : 0;
        for (int32_t i = 0; i < GetListCount(drives_); ++i) {
            if (GetListString(drives_, i)[0] == letter)
                SetListCurrent(drives_, i);
        }
    }

    void Enter(const std::string& folder)
    {
        folder_ = folder;
        Refill();
    }

    void Picked(bool open)
    {
        // A single click on a file copies its name into the field, and a double click also accepts
        // it. Folders do nothing on a single click and open on a double click, with .. going up.
        const int32_t i = GetListCurrent(list_);
        if (i < 0 || static_cast<size_t>(i) >= entries_.size())
            return;
        const Entry& e = entries_[static_cast<size_t>(i)];
        if (!e.folder) {
            SetWidgetText(name_, e.name);
            if (open)
                Accept();
        } else if (open) {
            Enter(e.name == ".." ? Parent(folder_) : Join(folder_, e.name));
        }
    }

    void Accept()
    {
        // Trailing spaces are trimmed, and an empty name does nothing. A name with * or ? becomes
        // the listing pattern instead of a file, so typing *.bak lists those files.
        std::string name = GetWidgetText(name_);
        while (!name.empty() && name.back() == ' ')
            name.pop_back();
        if (name.empty())
            return;
        if (name.find_first_of("*?") != std::string::npos) {
            pattern_ = name;
            Refill();
            return;
        }
        // .. goes up, a full path is taken as it is, and anything else is relative to the current
        // folder. A result that is a folder is entered and the field is cleared.
        const std::string path = name == ".."       ? Parent(folder_)
                                 : IsFullPath(name) ? name
                                                    : Join(folder_, name);
        if (IsFolder(path)) {
            SetWidgetText(name_, "");
            Enter(path);
            return;
        }
        // Open passes an empty extension when the typed path already names an existing file, so an
        // extensionless file opens as typed. Otherwise the default extension is given.
        if (request_.kind == FileDialogKind::Save)
            AcceptSave(AddDefaultExtension(path, request_.defaultExtension));
        else
            AcceptOpen(AddDefaultExtension(path, IsFile(path) ? "" : request_.defaultExtension));
    }

    void AcceptOpen(const std::string& path)
    {
        // A failed check only reports; the dialog stays up so the name can be corrected.
        if (request_.fileMustExist && !IsFile(path)) {
            Report(NameOf(path) + "\nFile not found.\nCheck the file name and try again.", MbButtons::Ok);
            return;
        }
        Choose(path);
    }

    void AcceptSave(const std::string& path)
    {
        // The folder checked is the parent of the full path, so C:\nodir\a.txt checks C:\nodir.
        if (request_.folderMustExist && !IsFolder(Parent(path))) {
            Report(path + "\nThe folder does not exist.\nCheck the path and try again.", MbButtons::Ok);
            return;
        }
        // Replacing asks Yes or No, and only Yes goes on. No, or a box closed without an answer,
        // leaves the dialog open.
        if (request_.confirmOverwrite && IsFile(path) &&
            Report(NameOf(path) + " already exists.\nDo you want to replace it?", MbButtons::YesNo) !=
                MbResult::Yes)
            return;
        Choose(path);
    }

    MbResult Report(const std::string& text, MbButtons buttons)
    {
        const int defaultButton = buttons == MbButtons::YesNo ? 1 : 0; // replacing is never the default
        // Reports are owned by the file dialog's own window and carry its title.
        return ShowDrawnBox(box_.Hwnd(), Title(request_), text, MbIcon::Warning, buttons, defaultButton);
    }

    void Choose(const std::string& path)
    {
        // chosen_ must be set before End, because Run reads it once the box's loop answers 1.
        chosen_ = path;
        box_.End(1);
    }

    // A list row: the bare name, and whether it is a folder (which a double click enters) or a
    // file.
    struct Entry {
        std::string name;
        bool folder = false;
    };
    FileDialogRequest request_;
    DialogBox box_;
    std::string folder_;
    std::string pattern_;
    std::vector<Entry> entries_;
    std::string chosen_;
    // Index of the label showing the current folder, rewritten by each Refill.
    size_t folderLabel_ = 0;
    WindowHandle name_ = 0, ok_ = 0, cancel_ = 0, list_ = 0, types_ = 0, drives_ = 0;
};

} // namespace
} // namespace widgets

std::optional<std::string> DrawnDialogs::ChooseFile(const FileDialogRequest& request)
{
    // The dialog lives on the stack for this one call, and its box goes when ChooseFile returns.
    widgets::FileDialog dialog(request);
    return dialog.Run();
}

} // namespace plat
