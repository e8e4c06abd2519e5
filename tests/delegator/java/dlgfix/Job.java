package dlgfix;

// A Task with the work done: its protected methods have code, so they stay its own.
public class Job extends Task {
    public Job() {
    }

    protected String work(int n) {
        return "job" + n;
    }

    protected Nest.Part rename(Nest.Part part) {
        return new Nest.Part(part.id + "'");
    }

    protected String note() {
        return "job note";
    }
}
