package p;

public class Root {
    public void rootPublic() {}
    protected void rootProtected() {}
    private void rootPrivate() {}
    public void shadowed() {}
}
