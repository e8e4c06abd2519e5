// Projects and their items over the project file: the Files element's virtual folders
// (Filter) and files (File), adding files and removing items.
#include "ProjectModel.hpp"

#include <sys/stat.h>

#include <algorithm>
#include <cctype>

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

void collectFiles(const xml::NodePtr& container, xml::NodeList& out) {
    for (const xml::NodePtr& child : container->childElements()) {
        if (child->nodeName() == "File")
            out.push_back(child);
        else if (child->nodeName() == "Filter")
            collectFiles(child, out);
    }
}

class ProjectItemImpl;

class ProjectItemsImpl : public ide::ProjectItems {
public:
    // container null: a file's (always empty) collection.
    ProjectItemsImpl(ProjectFilePtr file, xml::NodePtr container) : file_(std::move(file)), container_(std::move(container)) {}

    long Count() override { return static_cast<long>(items().size()); }

    Ptr<ProjectItem> Item(long index) override;
    Ptr<ProjectItem> AddFromFile(const std::string& path) override;

private:
    xml::NodeList items() {
        xml::NodeList out;
        if (!container_)
            return out;
        if (!file_->contains(container_))
            fail(com::E_FAIL, "The virtual folder is no longer in the project.");
        for (const xml::NodePtr& child : container_->childNodes())
            if (isItem(child))
                out.push_back(child);
        return out;
    }

    ProjectFilePtr file_;
    xml::NodePtr container_;
};

class ProjectItemImpl : public ProjectItem {
public:
    ProjectItemImpl(ProjectFilePtr file, xml::NodePtr node) : file_(std::move(file)), node_(std::move(node)) {}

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
        return Ptr<ide::ProjectItems>(new ProjectItemsImpl(file_, isFolder() ? node_ : nullptr));
    }
    void Remove() override {
        attached();
        node_->parentNode()->removeChild(node_);
        file_->dirty = true;
    }

private:
    bool isFolder() const { return node_->nodeName() == "Filter"; }
    void attached() {
        if (!file_->contains(node_))
            fail(com::E_FAIL, "The item is no longer in the project.");
    }

    ProjectFilePtr file_;
    xml::NodePtr node_;
};

Ptr<ProjectItem> ProjectItemsImpl::Item(long index) {
    const xml::NodeList list = items();
    if (index < 1 || index > static_cast<long>(list.size()))
        fail(com::DISP_E_BADINDEX, "There is no project item " + std::to_string(index) + ".");
    return Ptr<ProjectItem>(new ProjectItemImpl(file_, list[static_cast<size_t>(index - 1)]));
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
    xml::NodeList existing;
    collectFiles(file_->filesElement(true), existing);
    for (const xml::NodePtr& f : existing)
        if (diskPath(file_->folder(), f->getAttribute("RelativePath").value_or("")) == wanted)
            fail(com::E_INVALIDARG, "The file " + path + " is already in the project.");

    // At the top level the IDE files an added file into the folder whose extension list
    // names its extension.
    xml::NodePtr target = container_;
    const xml::NodePtr files = file_->filesElement(true);
    const std::string leaf = leafName(wanted);
    const size_t dot = leaf.rfind('.');
    if (container_ == files && dot != std::string::npos) {
        const std::string extension = lower(leaf.substr(dot + 1));
        for (const xml::NodePtr& filter : files->childElements("Filter")) {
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
    file_->dirty = true;
    return Ptr<ProjectItem>(new ProjectItemImpl(file_, element));
}

class ProjectImpl : public Project {
public:
    explicit ProjectImpl(ProjectFilePtr file) : file_(std::move(file)) {}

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
        return Ptr<ide::ProjectItems>(new ProjectItemsImpl(file_, file_->isVisualCpp() ? file_->filesElement(true) : nullptr));
    }
    bool Saved() override { return !file_->dirty; }
    void Save() override { file_->save(); }

private:
    ProjectFilePtr file_;
};

} // namespace

Ptr<Project> makeProject(const ProjectFilePtr& file) { return Ptr<Project>(new ProjectImpl(file)); }

} // namespace ide::detail
