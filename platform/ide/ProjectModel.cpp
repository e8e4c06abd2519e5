// Projects and their items over the project file: the Files element's virtual folders
// (Filter) and files (File), adding files and removing items.
#include "ProjectModel.hpp"

#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <memory>
#include <unordered_map>

#include "VcEngine.hpp"

namespace ide::detail {

namespace {

std::string lower(std::string s) {
    for (char& c : s)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

bool isItem(const xml::NodePtr& node) {
    return node->isElement() && (node->nodeName() == "File" || node->nodeName() == "Filter");
}

// The name after the last separator of a RelativePath.
std::string leafName(const std::string& relative) {
    const size_t cut = relative.find_last_of("\\/");
    return cut == std::string::npos ? relative : relative.substr(cut + 1);
}

void collectFiles(const xml::NodePtr& node, xml::NodeList& out) {
    if (node->nodeName() == "File") {
        out.push_back(node);
        return;
    }
    for (const xml::NodePtr& child : node->childElements()) {
        if (child->nodeName() == "File")
            out.push_back(child);
        else if (child->nodeName() == "Filter")
            collectFiles(child, out);
    }
}

// What lookups need of the project's items, kept up to date by every add and remove, which
// all go through the objects here: each folder's items in order (read when first asked for),
// so that walking a folder by index does not scan it for every item, and the set of the
// project's files on disk (read at the first add), so that an add does not scan the whole
// project for a duplicate. Shared by the objects of one project.
class ItemIndex {
public:
    explicit ItemIndex(ProjectFilePtr file) : file_(std::move(file)) {}

    // The File and Filter children of container, in order.
    const xml::NodeList& itemsOf(const xml::NodePtr& container) {
        Items& kept = items_[container.get()];
        // A document changed by other means than ours shows in its number of children.
        if (kept.container != container || kept.children != container->childNodes().size()) {
            kept.container = container;
            kept.children = container->childNodes().size();
            kept.items.clear();
            for (const xml::NodePtr& child : container->childNodes())
                if (isItem(child))
                    kept.items.push_back(child);
        }
        return kept.items;
    }

    bool hasFile(const std::string& diskPath) {
        readFiles();
        return files_.count(diskPath) != 0;
    }

    // After container->appendChild(element).
    void added(const xml::NodePtr& container, const xml::NodePtr& element, const std::string& diskPath) {
        auto kept = items_.find(container.get());
        if (kept != items_.end() && kept->second.children + 1 == container->childNodes().size()) {
            kept->second.items.push_back(element);
            ++kept->second.children;
        }
        if (filesRead_)
            ++files_[diskPath];
    }

    // After container->removeChild(node).
    void removed(const xml::NodePtr& container, const xml::NodePtr& node) {
        auto kept = items_.find(container.get());
        if (kept != items_.end() && kept->second.children == container->childNodes().size() + 1) {
            // Removals mostly run from the last item down: look from the end.
            xml::NodeList& items = kept->second.items;
            const auto at = std::find(items.rbegin(), items.rend(), node);
            if (at != items.rend()) {
                items.erase(std::next(at).base());
                --kept->second.children;
            } else {
                items_.erase(kept);
            }
        }
        xml::NodeList gone;
        collectFiles(node, gone);
        if (filesRead_)
            for (const xml::NodePtr& file : gone) {
                auto it = files_.find(pathOf(file));
                if (it != files_.end() && --it->second == 0)
                    files_.erase(it);
            }
        if (node->nodeName() == "Filter")
            forgetFolders(node);
    }

private:
    struct Items {
        xml::NodePtr container;  // keeps the key's node alive
        std::size_t children = 0;
        xml::NodeList items;
    };

    std::string pathOf(const xml::NodePtr& file) const {
        return diskPath(file_->folder(), file->getAttribute("RelativePath").value_or(""));
    }

    void readFiles() {
        if (filesRead_)
            return;
        xml::NodeList all;
        if (const xml::NodePtr files = file_->filesElement(false))
            collectFiles(files, all);
        for (const xml::NodePtr& f : all)
            ++files_[pathOf(f)];
        filesRead_ = true;
    }

    void forgetFolders(const xml::NodePtr& folder) {
        items_.erase(folder.get());
        for (const xml::NodePtr& child : folder->childElements("Filter"))
            forgetFolders(child);
    }

    ProjectFilePtr file_;
    std::unordered_map<const xml::Node*, Items> items_;
    bool filesRead_ = false;
    std::unordered_map<std::string, int> files_;  // normalised path on disk -> how often listed
};

using ItemIndexPtr = std::shared_ptr<ItemIndex>;

class ProjectItemImpl;

class ProjectItemsImpl : public ide::ProjectItems {
public:
    // container null: a file's (always empty) collection.
    ProjectItemsImpl(ProjectFilePtr file, ItemIndexPtr index, xml::NodePtr container)
        : file_(std::move(file)), index_(std::move(index)), container_(std::move(container)) {}

    long Count() override { return static_cast<long>(items().size()); }

    Ptr<ProjectItem> Item(long index) override;
    Ptr<ProjectItem> AddFromFile(const std::string& path) override;

private:
    const xml::NodeList& items() {
        static const xml::NodeList none;
        if (!container_)
            return none;
        if (!file_->contains(container_))
            fail(com::E_FAIL, "The virtual folder is no longer in the project.");
        return index_->itemsOf(container_);
    }

    ProjectFilePtr file_;
    ItemIndexPtr index_;
    xml::NodePtr container_;
};

class ProjectItemImpl : public ProjectItem {
public:
    ProjectItemImpl(ProjectFilePtr file, ItemIndexPtr index, xml::NodePtr node)
        : file_(std::move(file)), index_(std::move(index)), node_(std::move(node)) {}

    std::string Kind() override {
        return isFolder() ? kinds::virtualFolder : kinds::physicalFile;
    }
    std::string Name() override {
        attached();
        return isFolder() ? node_->getAttribute("Name").value_or("")
                          : leafName(node_->getAttribute("RelativePath").value_or(""));
    }
    std::string FileName() override {
        attached();
        return isFolder() ? std::string()
                          : diskPath(file_->folder(), node_->getAttribute("RelativePath").value_or(""));
    }
    Ptr<ide::ProjectItems> ProjectItems() override {
        attached();
        return Ptr<ide::ProjectItems>(new ProjectItemsImpl(file_, index_, isFolder() ? node_ : nullptr));
    }
    void Remove() override {
        attached();
        const xml::NodePtr parent = node_->parentNode();
        parent->removeChild(node_);
        index_->removed(parent, node_);
        file_->dirty = true;
    }

private:
    bool isFolder() const { return node_->nodeName() == "Filter"; }
    void attached() {
        if (!file_->contains(node_))
            fail(com::E_FAIL, "The item is no longer in the project.");
    }

    ProjectFilePtr file_;
    ItemIndexPtr index_;
    xml::NodePtr node_;
};

Ptr<ProjectItem> ProjectItemsImpl::Item(long index) {
    const xml::NodeList& list = items();
    if (index < 1 || index > static_cast<long>(list.size()))
        fail(com::DISP_E_BADINDEX, "There is no project item " + std::to_string(index) + ".");
    return Ptr<ProjectItem>(new ProjectItemImpl(file_, index_, list[static_cast<size_t>(index - 1)]));
}

Ptr<ProjectItem> ProjectItemsImpl::AddFromFile(const std::string& path) {
    if (!container_)
        fail(com::E_NOTIMPL, "Files cannot be added below a file.");
    if (!file_->isVisualCpp())
        fail(com::E_NOTIMPL, "Files cannot be added to this kind of project.");
    items();  // the folder must still be in the project
    struct stat st;
    if (path.empty() || ::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        fail(com::HRESULT_FROM_WIN32(2), "The file " + path + " does not exist.");
    const std::string wanted = normalise(path[0] == '/' ? path : file_->folder() + path);
    if (index_->hasFile(wanted))
        fail(com::E_INVALIDARG, "The file " + path + " is already in the project.");

    // At the top level the IDE files an added file into the folder whose extension list
    // names its extension.
    xml::NodePtr target = container_;
    const xml::NodePtr files = file_->filesElement(true);
    const std::string leaf = leafName(wanted);
    const size_t dot = leaf.rfind('.');
    if (container_ == files && dot != std::string::npos) {
        const std::string extension = lower(leaf.substr(dot + 1));
        for (const xml::NodePtr& filter : index_->itemsOf(files)) {
            if (filter->nodeName() != "Filter")
                continue;
            std::string list = lower(filter->getAttribute("Filter").value_or(""));
            bool named = false;
            size_t start = 0;
            while (start <= list.size() && !named) {
                size_t end = list.find(';', start);
                if (end == std::string::npos)
                    end = list.size();
                named = list.substr(start, end - start) == extension;
                start = end + 1;
            }
            if (named) {
                target = filter;
                break;
            }
        }
    }
    xml::NodePtr element = xml::Node::createElement("File");
    element->setAttribute("RelativePath", relativePath(file_->folder(), wanted));
    target->appendChild(element);
    index_->added(target, element, wanted);
    file_->dirty = true;
    return Ptr<ProjectItem>(new ProjectItemImpl(file_, index_, element));
}

class ProjectImpl : public Project {
public:
    explicit ProjectImpl(ProjectFilePtr file) : file_(file), index_(std::make_shared<ItemIndex>(file)) {}

    std::string Kind() override { return file_->kind; }
    std::string Name() override {
        return file_->document.documentElement()->getAttribute("Name").value_or("");
    }
    std::string FileName() override { return file_->path; }
    Ptr<com::RefCounted> Object() override {
        if (!file_->isVisualCpp())
            return nullptr;
        return makeVCProject(file_);
    }
    Ptr<ide::ProjectItems> ProjectItems() override {
        return Ptr<ide::ProjectItems>(
            new ProjectItemsImpl(file_, index_, file_->isVisualCpp() ? file_->filesElement(true) : nullptr));
    }
    bool Saved() override { return !file_->dirty; }
    void Save() override { file_->save(); }

private:
    ProjectFilePtr file_;
    ItemIndexPtr index_;
};

} // namespace

Ptr<Project> makeProject(const ProjectFilePtr& file) { return Ptr<Project>(new ProjectImpl(file)); }

} // namespace ide::detail
